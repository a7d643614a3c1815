/*
 * Hands a team's name, flag and player numbers to a line-up, on enabling or on request.
 */
#include "game/presentation/ShowTeam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Team.h"

void ShowTeam::OnEnable() { Apply(); }

void ShowTeam::Apply() {
    if (!_t) {
        engine::Log::Error("ShowTeam: " + gameObject()->name + " has no team to show");
        return;
    }
    if (engine::Text* t = _teamNameText.Get()) t->text = _t->_teamName;
    if (engine::Image* f = _flag.Get()) f->sprite = _t->_flag;
    for (size_t i = 0; i < _players.size(); ++i) {
        ShowPlayer* p = _players[i].Get();
        // An empty slot does not shift the others: slot 3 still shows player 3.
        if (!p) continue;
        p->_t1ID = _t->TeamID;
        p->_playerID = static_cast<int32_t>(i);
        // Called last, so it runs with both ids already set.
        p->UpdateCaptain();
    }
}
