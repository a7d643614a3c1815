/*
 * Fills the name and flag slots in tournament order each time the panel is enabled; slot i shows
 * the team at order[i].
 */
#include "game/modes/ShowGroups.h"

#include "game/match/Team.h"
#include "game/match/Teams.h"
#include "game/modes/TournamentStore.h"

void ShowGroups::OnEnable() {
    const auto order = TournamentStore::Order();
    for (size_t i = 0; i < order.size(); ++i) {
        Team* t = Teams::instance ? Teams::instance->TeamAt(order[i]) : nullptr;
        // A missing team leaves its slot as it was; later teams keep their own slots.
        if (!t) continue;
        if (i < _teamNames.size() && _teamNames[i]) _teamNames[i]->SetText(t->_teamName);
        if (i < _flags.size() && _flags[i]) _flags[i]->sprite = t->_flag;
    }
}
