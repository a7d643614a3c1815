#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/replay/ReplayReport.h"
#include "ReplayTestSupport.h"

namespace replaytest {

inline const char* const kRealFixtures[] = {"ipl_1082617", "ipl_335982", "ipl_1426280", "t20i_1338058",
                                            "t20i_1336050"};

// Bowler's wickets the game cannot give: a stumping or hit wicket off a wide or no-ball, which
// the game can only show as a run-out.
inline int WicketsOffIllegalBalls(const CricsheetInnings& in, const std::string& bowler) {
    int n = 0;
    for (const auto& o : in.overs)
        for (const auto& d : o.deliveries)
            if (d.bowler == bowler && (d.wides > 0 || d.noballs > 0))
                for (const auto& w : d.wickets) n += (w.kind == "stumped" || w.kind == "hit wicket") ? 1 : 0;
    return n;
}

// What the game credits a batter beyond the reference's figures, from the file's own deliveries:
// the game has no byes, leg-byes or penalty runs of its own and credits them, and the runs of a
// wide or no-ball beyond the first, to the striker (a boundary ball keeps only its boundary);
// a delivery that is both a wide and a no-ball it scores as a no-ball, which is a ball faced.
struct BatterAdditions {
    int runs = 0, balls = 0;
};
inline std::map<std::string, BatterAdditions> GameAdditions(const CricsheetInnings& in) {
    std::map<std::string, BatterAdditions> add;
    for (const auto& o : in.overs)
        for (const auto& d : o.deliveries) {
            BatterAdditions& a = add[d.batter];
            const bool boundary = (d.runsBatter == 4 || d.runsBatter == 6) && !d.nonBoundary;
            const bool out = std::any_of(d.wickets.begin(), d.wickets.end(),
                                         [](const CricsheetWicket& w) { return w.kind == "run out"; });
            int extra = d.byes + d.legbyes + d.penalty;
            if (d.noballs > 0) extra += d.noballs - 1 + d.wides;
            else if (d.wides > 0) extra += d.wides - 1;
            // On a run-out ball the game gives no boundary, so every completed run is credited.
            if (!boundary || out) a.runs += extra;
            if (d.wides > 0 && d.noballs > 0) a.balls += 1;
        }
    return add;
}

// Compares a replay with the reference figures on what the game represents as the file does:
// totals, wickets, legal balls, overs, boundaries, each bowler's balls and wickets, each
// batter's boundaries and dismissal, and the result with its margin.
inline void CheckAgainstReference(const CricsheetMatch& match, const ReplayReport& report, const json& expected) {
    const json& inns = expected["innings"];
    ASSERT_EQ(report.innings.size(), inns.size());
    for (size_t i = 0; i < inns.size(); ++i) {
        SCOPED_TRACE("innings " + std::to_string(i + 1));
        const json& e = inns[i];
        const InningsReport& r = report.innings[i];
        EXPECT_EQ(r.team, e["team"].get<std::string>());
        EXPECT_EQ(r.runs, e["runs"].get<int>());
        EXPECT_EQ(r.wickets, e["wickets"].get<int>());
        EXPECT_EQ(r.legalBalls, e["legal_balls"].get<int>());
        EXPECT_EQ(r.overs, e["overs"].get<std::string>());
        EXPECT_EQ(r.fours, e["fours"].get<int>());
        EXPECT_EQ(r.sixes, e["sixes"].get<int>());
        std::map<std::string, const BowlingRow*> bowlers;
        for (const auto& b : r.bowling) bowlers[b.name] = &b;
        for (auto it = e["bowlers"].begin(); it != e["bowlers"].end(); ++it) {
            SCOPED_TRACE("bowler " + it.key());
            ASSERT_TRUE(bowlers.count(it.key()));
            EXPECT_EQ(bowlers[it.key()]->balls, (*it)["balls"].get<int>());
            EXPECT_EQ(bowlers[it.key()]->wickets,
                      (*it)["wickets"].get<int>() - WicketsOffIllegalBalls(match.innings[i], it.key()));
        }
        std::map<std::string, const BattingRow*> batters;
        for (const auto& b : r.batting) batters[b.name] = &b;
        const auto additions = GameAdditions(match.innings[i]);
        for (auto it = e["batters"].begin(); it != e["batters"].end(); ++it) {
            SCOPED_TRACE("batter " + it.key());
            ASSERT_TRUE(batters.count(it.key()));
            EXPECT_EQ(batters[it.key()]->fours, (*it)["fours"].get<int>());
            EXPECT_EQ(batters[it.key()]->sixes, (*it)["sixes"].get<int>());
            EXPECT_EQ(batters[it.key()]->out, !(*it)["out"].is_null());
            // Balls faced as the laws count them: every delivery but a wide, a no-ball and the
            // ball his partner was run out on included.
            const auto add = additions.count(it.key()) ? additions.at(it.key()) : BatterAdditions{};
            EXPECT_EQ(batters[it.key()]->balls, (*it)["balls"].get<int>() + add.balls);
            EXPECT_EQ(batters[it.key()]->runs, (*it)["runs"].get<int>() + add.runs);
        }
    }
    const auto& o = match.outcome;
    if (o.byRuns) {
        EXPECT_EQ(report.result.winner, o.winner);
        EXPECT_EQ(report.result.margin, std::to_string(*o.byRuns) + " Runs");
    } else if (o.byWickets) {
        EXPECT_EQ(report.result.winner, o.winner);
        EXPECT_EQ(report.result.margin, std::to_string(*o.byWickets) + " Wickets");
    }
}

} // namespace replaytest
