/*
 * Keeps the tournament in the key-value store and derives the fixtures from it. DecideGroups
 * writes the team order with the player's team in place 0, and the other Decide methods turn
 * places in that order into the T1_ and T2_ sides of each match. The remaining methods read
 * progress back, replacing out-of-range values with defaults.
 */
#include "game/menus/TournamentStore.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/StoredIndex.h"

#include <fmt/format.h>

using namespace engine;

namespace {
KeyValueStore& S() { return KeyValueStore::Main(); }
} // namespace

int TournamentStore::TeamCount() { return Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0; }

int TournamentStore::Team() {
    if (!S().HasKey("TournamentTeam")) return -1;
    const int t = S().GetInt("TournamentTeam", -1);
    if (t < 0) return -1;
    // Covers a registry that is missing or has fewer teams than when the choice was stored.
    if (t >= TeamCount()) {
        Log::Error(fmt::format("Tournament: stored team {} does not exist; the tournament starts over", t));
        return -1;
    }
    return t;
}

void TournamentStore::DecideGroups() {
    const int n = TeamCount();
    if (n < kPositionsUsed)
        Log::Error(fmt::format("Tournament: {} teams, the bracket needs {}; opponents repeat", n, kPositionsUsed));
    // With no team chosen yet, team 0 stands in first place until the order is rebuilt.
    const int first = std::max(0, Team());
    std::vector<int> order{first};
    // Without a registry n is 0, so the loop never touches the null instance. With ids 0 to 5 and
    // team 3 chosen, the order becomes 3, 0, 1, 2, 4, 5.
    for (int i = 0; i < n; ++i) {
        const int id = Teams::instance->_teams[i]->TeamID;
        if (id != first) order.push_back(id);
    }
    for (size_t i = 0; i < order.size(); ++i) S().SetInt(StoredIndex::Key("GroupsId", static_cast<int>(i)), order[i]);
    S().Save();
    DecideGroupMatches();
}

std::vector<int> TournamentStore::Order() {
    const int n = TeamCount();
    std::vector<int> order;
    for (int i = 0; i < n; ++i) order.push_back(StoredIndex::Read(StoredIndex::Key("GroupsId", i), 0, n));
    return order;
}

int TournamentStore::At(const std::vector<int>& order, int position) {
    if (order.empty()) return 0;
    if (position < static_cast<int>(order.size())) return order[position];
    Log::Error(fmt::format("Tournament: no team at position {}; using an earlier opponent", position));
    // A lone team has to return here, since the modulo below would divide by zero.
    if (order.size() == 1) return order[0];
    // Skips place 0 so the player's team is not its own opponent: with four teams, position 5
    // gives 1 + 4 % 3 = 2.
    return order[1 + (position - 1) % (order.size() - 1)];
}

void TournamentStore::DecideGroupMatches() {
    const auto order = Order();
    for (int m = 0; m < 3; ++m) {
        S().SetInt(StoredIndex::Key("T1_", m), At(order, 0));
        S().SetInt(StoredIndex::Key("T2_", m), At(order, m + 1));
    }
    S().Save();
}

// Place 0 meets place 5 in the player's semi-final, and place 1 meets place 4 in the other.
void TournamentStore::DecideSemiFinals() {
    const auto order = Order();
    S().SetInt("T1_3", At(order, 0));
    S().SetInt("T2_3", At(order, 5));
    S().SetInt("T1_4", At(order, 1));
    S().SetInt("T2_4", At(order, 4));
    S().Save();
}

void TournamentStore::DecideGrandFinals(int opponent) {
    const auto order = Order();
    S().SetInt("T1_5", At(order, 0));
    S().SetInt("T2_5", opponent >= 0 && opponent < TeamCount() ? opponent : At(order, 4));
    S().Save();
}

int TournamentStore::GroupWins() {
    int wins = 0;
    for (int m = 0; m < 3; ++m) wins += Result(m) == 1 ? 1 : 0;
    return wins;
}

int TournamentStore::NextPlayId() {
    const int v = S().GetInt("NextPlayId", 0);
    // 4 is the computer's semi-final, so the player's sequence goes from 3 straight to 5.
    if (v < 0 || v > kOver || v == 4) {
        Log::Error(fmt::format("Tournament: stored next match {} is not a match; starting from the first", v));
        return 0;
    }
    return v;
}

// 1 is a win, 0 a loss and -1 not played.
int TournamentStore::Result(int match) { return S().GetInt(StoredIndex::Key("TournamentResult_", match), -1); }

int TournamentStore::Side(int side, int match) {
    const std::string key = StoredIndex::Key(side == 1 ? "T1_" : "T2_", match);
    if (!S().HasKey(key)) return -1;
    return StoredIndex::Read(key, -1, TeamCount());
}

// The order and the fixture sides stay stored; the cleared flags make the play-offs be decided
// again.
void TournamentStore::ResetTournament() {
    S().SetInt("NextPlayId", 0);
    S().SetInt("TournamentTeam", -1);
    S().SetInt("finalsdecided", -1);
    S().SetInt("semidecided", -1);
    S().SetInt("semiPlayed", 0);
    for (int m = 0; m < kMatches; ++m) S().SetInt(StoredIndex::Key("TournamentResult_", m), -1);
    S().Save();
}
