/*
 * On every enable, reads the stored team index, falls back to the default team if that one is
 * unknown, and applies the team's backdrop and ids to the room.
 */
#include "game/presentation/DressingRoomAppearence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/store/KeyValueStore.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Teams.h"

void DressingRoomAppearence::OnEnable() {
    int index = engine::KeyValueStore::Main().GetInt("lastSelectedTeam", kDefaultTeam);
    Team* team = Teams::instance ? Teams::instance->TeamAt(index) : nullptr;
    if (!team && Teams::instance && index != kDefaultTeam) {
        // A stored team that no longer exists: the room shows the default one instead.
        engine::Log::Error("DressingRoomAppearence: stored team " + std::to_string(index) + " is unknown; showing team " +
                           std::to_string(kDefaultTeam));
        // The index changes along with the team because it also picks the backdrop below.
        index = kDefaultTeam;
        team = Teams::instance->TeamAt(index);
    }
    if (!team) return;
    _t = team;
    if (_bgMat) {
        // The texture is set on the shared material, so whatever renders with it changes too.
        if (index >= 0 && static_cast<size_t>(index) < _teamsTexture.size()) _bgMat->mainTexture = _teamsTexture[index];
        else engine::Log::Error("DressingRoomAppearence: no backdrop for team " + std::to_string(index));
    }
    for (size_t i = 0; i < _players.size(); ++i)
        if (ShowPlayer* p = _players[i].Get()) {
            p->_t1ID = team->TeamID;
            // The slot number serves as the player id: three slots show players 0, 1 and 2.
            p->_playerID = static_cast<int32_t>(i);
            p->UpdateCaptain();
        }
}
