#include "game/menus/ShowGroups.h"

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentStore.h"

void ShowGroups::OnEnable() {
    const auto order = TournamentStore::Order();
    for (size_t i = 0; i < order.size(); ++i) {
        Team* t = Teams::instance ? Teams::instance->TeamAt(order[i]) : nullptr;
        if (!t) continue;
        if (i < _teamNames.size() && _teamNames[i]) _teamNames[i]->SetText(t->_teamName);
        if (i < _flags.size() && _flags[i]) _flags[i]->sprite = t->_flag;
    }
}
