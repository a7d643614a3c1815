#pragma once
#include <gtest/gtest.h>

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
        for (auto it = e["batters"].begin(); it != e["batters"].end(); ++it) {
            SCOPED_TRACE("batter " + it.key());
            ASSERT_TRUE(batters.count(it.key()));
            EXPECT_EQ(batters[it.key()]->fours, (*it)["fours"].get<int>());
            EXPECT_EQ(batters[it.key()]->sixes, (*it)["sixes"].get<int>());
            EXPECT_EQ(batters[it.key()]->out, !(*it)["out"].is_null());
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
