/*
 * Fills the group panel each time it is enabled: standings go into the table columns row by row,
 * then each group fixture becomes one result line. Nothing is cached, so reopening the panel picks
 * up new results.
 */
#include "game/menus/ShowGroups.h"

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentStore.h"
#include "game/menus/TournamentTable.h"

namespace {
// A row without a matching text is skipped, so the panel may have fewer lines than there is data.
void Set(const std::vector<engine::Ref<engine::Text>>& texts, size_t i, const std::string& s) {
    if (i < texts.size() && texts[i]) texts[i]->SetText(s);
}
} // namespace

void ShowGroups::OnEnable() {
    const auto rows = TournamentTable::Standings();
    const int player = TournamentStore::Team();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        Team* t = Teams::instance ? Teams::instance->TeamAt(r.team) : nullptr;
        Set(_teamNames, i, t ? t->_teamName : std::string());
        if (i < _teamNames.size() && _teamNames[i]) _teamNames[i]->color = r.team == player ? playerColor : otherColor;
        if (i < _flags.size() && _flags[i]) _flags[i]->sprite = t ? t->_flag : std::string();
        Set(_played, i, std::to_string(r.played));
        Set(_won, i, std::to_string(r.won));
        Set(_lost, i, std::to_string(r.lost));
        Set(_points, i, std::to_string(r.points));
        Set(_netRunRate, i, TournamentTable::RateText(r.NetRunRate()));
    }
    const auto fixtures = TournamentFixtures::GroupFixtures();
    for (size_t i = 0; i < fixtures.size(); ++i) {
        // GroupFixtures lists two fixtures per round, so indices 0 and 1 give round 1 and index 4
        // gives round 3.
        const int round = static_cast<int>(i) / 2 + 1;
        Set(_results, i, "Round " + std::to_string(round) + ": " + TournamentFixtures::ResultLine(fixtures[i]));
    }
}
