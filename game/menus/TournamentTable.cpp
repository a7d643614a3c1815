/*
 * Builds the group table from the stored fixtures on every call and keeps nothing between calls.
 * Standings makes one row per group place, adds each decided fixture to both teams' rows, then
 * sorts; NetRunRate supplies the tie-break.
 */
#include "game/menus/TournamentTable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextFormat.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentStore.h"
#include "game/scoring/TournamentScores.h"

// 54 runs off 30 balls is 10.8 an over; conceding 42 off 30 is 8.4, which gives 2.4. A side
// without balls counts as 0 instead of dividing by zero.
double TournamentTable::Row::NetRunRate() const {
    const double scored = ballsFaced > 0 ? runsFor * 6.0 / ballsFaced : 0;
    const double conceded = ballsBowled > 0 ? runsAgainst * 6.0 / ballsBowled : 0;
    return scored - conceded;
}

std::vector<TournamentTable::Row> TournamentTable::Standings() {
    const auto order = TournamentStore::Order();
    std::vector<Row> rows;
    for (int p = 0; p < TournamentFixtures::kGroupSize; ++p) {
        Row r;
        r.team = TournamentStore::At(order, p);
        r.place = p;
        rows.push_back(r);
    }
    // The pointers stay valid because rows no longer grows; they must not be kept past the sort.
    auto rowOf = [&](int team) -> Row* {
        for (Row& r : rows)
            if (r.team == team) return &r;
        return nullptr;
    };
    for (int f : TournamentFixtures::GroupFixtures()) {
        const int w = TournamentFixtures::Winner(f);
        if (w < 0) continue;
        const int t1 = TournamentFixtures::Side(1, f), t2 = TournamentFixtures::Side(2, f);
        Row* a = rowOf(t1);
        Row* b = rowOf(t2);
        // Skips fixtures with a team outside the group, or with the same team on both sides.
        if (!a || !b || a == b) continue;
        Row* winner = w == t1 ? a : b;
        Row* loser = w == t1 ? b : a;
        ++a->played, ++b->played, ++winner->won, ++loser->lost;
        winner->points += kPointsPerWin;
        // A result without scores still earns its points but leaves the run rate alone.
        if (auto s = TournamentScores::Read(f)) {
            const int balls1 = TournamentScores::BallsForRate(s->side1, s->quotaBalls);
            const int balls2 = TournamentScores::BallsForRate(s->side2, s->quotaBalls);
            a->runsFor += s->side1.runs, a->ballsFaced += balls1, a->runsAgainst += s->side2.runs, a->ballsBowled += balls2;
            b->runsFor += s->side2.runs, b->ballsFaced += balls2, b->runsAgainst += s->side1.runs, b->ballsBowled += balls1;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
        if (x.points != y.points) return x.points > y.points;
        const double dx = x.NetRunRate(), dy = y.NetRunRate();
        // The tolerance lets rates that differ only by floating-point rounding fall through to
        // place.
        if (std::abs(dx - dy) > 1e-9) return dx > dy;
        return x.place < y.place;
    });
    return rows;
}

std::string TournamentTable::RateText(double rate) {
    std::string t = engine::TextFormat::Fixed(rate, 3);
    // A rate such as -0.0004 rounds to "-0.000", so the sign is dropped here.
    if (t == "0.000" || t == "-0.000") return "0.000";
    return rate > 0 ? "+" + t : t;
}
