#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/replay/CricsheetReader.h"
#include "game/replay/ReplayReport.h"
#include "ReplayTestSupport.h"

// Small matches written by hand, one per situation the replay must get right.
namespace replaytest {

struct HandWrittenMatch {
    std::string name;
    json file;
    std::string winner;  // the game's result
    std::string margin;
};

// Bowler of each delivery by its legal-ball count: bowlers alternate by over.
inline std::vector<json> Bowl(std::vector<json> ds, const std::string& a, const std::string& b) {
    int legal = 0;
    for (auto& d : ds) {
        d["bowler"] = (legal / 6) % 2 == 0 ? a : b;
        const bool illegal = d.contains("extras") && (d["extras"].contains("wides") || d["extras"].contains("noballs"));
        if (!illegal) ++legal;
    }
    return ds;
}

inline std::vector<HandWrittenMatch> HandWrittenMatches() {
    std::vector<HandWrittenMatch> out;
    const json none = json::object();
    {
        // A wide that went for four byes, in a one-over innings.
        std::vector<json> ds = {Delivery("R1", "R2", "B1", 0), Delivery("R1", "R2", "B1", 1),
                                Delivery("R2", "R1", "B1", 0, {{"wides", 5}}), Delivery("R2", "R1", "B1", 0),
                                Delivery("R2", "R1", "B1", 2), Delivery("R2", "R1", "B1", 0),
                                Delivery("R2", "R1", "B1", 0)};
        out.push_back({"WideForFourByes", Match({Innings("Reds", ds)}, 1), "", ""});
    }
    {
        // A no-ball on which the non-striker is run out after one run off the bat.
        std::vector<json> ds = {Delivery("R1", "R2", "B1", 1),
                                Delivery("R2", "R1", "B1", 1, {{"noballs", 1}}, Wicket("run out", "R1")),
                                Delivery("R2", "R3", "B1", 0), Delivery("R2", "R3", "B1", 4),
                                Delivery("R2", "R3", "B1", 0), Delivery("R2", "R3", "B1", 0),
                                Delivery("R2", "R3", "B1", 1)};
        out.push_back({"NoBallRunOut", Match({Innings("Reds", ds)}, 1), "", ""});
    }
    {
        // All out: each new batter hits a four and is bowled next ball; R2 is left not out.
        std::vector<json> ds;
        std::vector<std::string> strikers = {"R1", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11"};
        for (const auto& s : strikers) {
            ds.push_back(Delivery(s, "R2", "", 4));
            ds.push_back(Delivery(s, "R2", "", 0, none, Wicket("bowled", s)));
        }
        out.push_back({"AllOut", Match({Innings("Reds", Bowl(ds, "B1", "B2"))}, 20), "", ""});
    }
    {
        // 15 in an over, chased down in three balls: the chase stops at the target.
        std::vector<json> first = {Delivery("R1", "R2", "B1", 4), Delivery("R1", "R2", "B1", 6),
                                   Delivery("R1", "R2", "B1", 0, {{"wides", 1}}), Delivery("R1", "R2", "B1", 1),
                                   Delivery("R2", "R1", "B1", 0), Delivery("R2", "R1", "B1", 2),
                                   Delivery("R2", "R1", "B1", 1)};
        std::vector<json> second = {Delivery("U1", "U2", "R5", 6), Delivery("U1", "U2", "R5", 6),
                                    Delivery("U1", "U2", "R5", 4)};
        out.push_back({"SuccessfulChase", Match({Innings("Reds", first), Innings("Blues", second)}, 1), "Blues",
                       "10 Wickets"});
    }
    {
        // The chase falls short with wickets down: the side batting first wins by runs.
        std::vector<json> first = Bowl(std::vector<json>(12, Delivery("R1", "R2", "", 1)), "B1", "B2");
        std::vector<json> second = {Delivery("U1", "U2", "R5", 2), Delivery("U1", "U2", "R5", 0, none, Wicket("caught", "U1")),
                                    Delivery("U3", "U2", "R5", 1), Delivery("U2", "U3", "R5", 0, {{"legbyes", 2}}),
                                    Delivery("U2", "U3", "R5", 0), Delivery("U2", "U3", "R5", 0, none, Wicket("lbw", "U2"))};
        for (int i = 0; i < 6; ++i) second.push_back(Delivery("U3", "U4", "R6", 1));
        out.push_back({"ChaseFallsShort", Match({Innings("Reds", first), Innings("Blues", second)}, 2), "Reds",
                       "1 Runs"});
    }
    {
        // Level after one over each, then a super over each way: the super overs are scored as
        // innings of their own (the second chased and stopped at its target), and the result is
        // the game's own for level scores: the side batting first, by 0 runs.
        std::vector<json> first(6, Delivery("R1", "R2", "B1", 1));
        std::vector<json> second(6, Delivery("U1", "U2", "R5", 1));
        std::vector<json> super1 = {Delivery("U1", "U2", "R5", 6), Delivery("U1", "U2", "R5", 4),
                                    Delivery("U1", "U2", "R5", 0, none, Wicket("bowled", "U1")),
                                    Delivery("U3", "U2", "R5", 0, none, Wicket("caught", "U3"))};
        std::vector<json> super2 = {Delivery("R1", "R2", "B1", 6), Delivery("R1", "R2", "B1", 0),
                                    Delivery("R1", "R2", "B1", 6)};
        json i3 = Innings("Blues", super1), i4 = Innings("Reds", super2);
        i3["super_over"] = true;
        i4["super_over"] = true;
        out.push_back({"TieAndSuperOver", Match({Innings("Reds", first), Innings("Blues", second), i3, i4}, 1), "Reds",
                       "0 Runs"});
    }
    return out;
}

inline CricsheetMatch ParseHandWritten(const HandWrittenMatch& m) {
    std::string error;
    auto parsed = CricsheetReader::Parse(m.file.dump(), m.name, error);
    if (!parsed) ADD_FAILURE() << m.name << " does not parse: " << error;
    return parsed ? *parsed : CricsheetMatch{};
}

// A report agrees with the hand-written file: totals, wickets, legal balls and overs of every
// innings as the file states them, and the game's result.
inline void ExpectMatchesFile(const ReplayReport& report, const CricsheetMatch& m, const HandWrittenMatch& expected) {
    ASSERT_EQ(report.innings.size(), m.innings.size());
    for (size_t i = 0; i < m.innings.size(); ++i) {
        FileFigures f = Figures(m.innings[i]);
        EXPECT_EQ(report.innings[i].runs, f.runs) << "innings " << i + 1;
        EXPECT_EQ(report.innings[i].wickets, f.wickets) << "innings " << i + 1;
        EXPECT_EQ(report.innings[i].legalBalls, f.legalBalls) << "innings " << i + 1;
        EXPECT_EQ(report.innings[i].overs, OversText(f.legalBalls));
    }
    EXPECT_EQ(report.result.winner, expected.winner);
    EXPECT_EQ(report.result.margin, expected.margin);
}

} // namespace replaytest
