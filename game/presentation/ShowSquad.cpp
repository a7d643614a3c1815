/*
 * Fills the squad rows from a team looked up by id, driven by the number of serial-number texts.
 */
#include "game/presentation/ShowSquad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Teams.h"

void ShowSquad::ApplyTeam(int32_t tID) {
    // Without a Teams instance the lookup gives null too, so a non-null team proves the instance
    // exists for the RoleIcon call below.
    Team* team = Teams::instance ? Teams::instance->TeamAt(tID) : nullptr;
    if (!team) {
        engine::Log::Error("ShowSquad: no team " + std::to_string(tID) + " to list");
        return;
    }
    _t = team;
    if (engine::Text* t = _teamNameText.Get()) t->text = team->_teamName;
    if (engine::Image* f = _flag.Get()) f->sprite = team->_flag;
    for (size_t i = 0; i < _srText.size(); ++i) {
        if (engine::Text* sr = _srText[i].Get()) sr->text = std::to_string(i + 1);
        // With 11 players and 15 rows, indexes 11 to 14 get null: they keep their serial number
        // but lose their name.
        const PlayerStats* p = i < team->_players.size() ? team->_players[i] : nullptr;
        if (!p) {
            // Fewer players than rows: the row is left empty rather than showing a stale name.
            if (i < _playerNames.size() && _playerNames[i]) _playerNames[i]->text.clear();
            continue;
        }
        if (i < _playerNames.size() && _playerNames[i])
            _playerNames[i]->text = p->_playerName + (p->isCaptain ? " (C)" : "");
        if (i < _playerRole.size() && _playerRole[i]) _playerRole[i]->sprite = Teams::instance->RoleIcon(p->_playerRole);
    }
}
