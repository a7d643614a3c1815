// Each batter's and each bowler's line on the replayed cards against the real match's figures.
// The game scores some deliveries differently from the file, and says so: byes, leg-byes,
// penalties and the runs of a wide or no-ball beyond its first are run or reach the rope without
// the bat and go to the striker and the bowler (lost when the bat also found the rope), and the
// bowler is charged the run being attempted on a run-out ball.
// Those differences are worked out here from the file's own deliveries; every other run, ball
// and boundary must be the real one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayDriver.h"
#include "game/replay/ReplayPlan.h"
#include "RealMatchChecks.h"

using namespace replaytest;

namespace {

// The five reference matches and five more chosen for their deliveries: no-balls worth two and
// five, wides worth five, four byes, boundaries off no-balls, more than eleven players a side.
const char* const kCardFixtures[] = {"ipl_1082617", "ipl_335982",   "ipl_1426280",  "t20i_1338058", "t20i_1336050",
                                     "ipl_1082625", "ipl_392196",   "ipl_1359482",  "t20i_1142504", "t20i_1426627"};

// One innings' lines as the game should show them, from the real figures and the file.
struct GameLines {
    struct Batter {
        int runs, balls, fours, sixes;
    };
    std::map<std::string, Batter> batters;
    std::map<std::string, int> bowlers;                  // runs conceded
};

// Dismissals the game gives as the file does. Any other, and any wicket off a wide or no-ball,
// the game scores as a run-out; retirements it does not score at all.
bool PlainDismissal(const std::string& kind) {
    return kind == "caught" || kind == "caught and bowled" || kind == "bowled" || kind == "lbw" || kind == "stumped" ||
           kind == "hit wicket";
}
bool Retirement(const std::string& kind) { return kind == "retired hurt" || kind == "retired not out"; }

GameLines Expected(const json& fileInnings, const json& real, const std::set<std::string>& shared) {
    std::map<std::string, int> batRuns, batBalls, bowlRuns;
    std::set<std::string> skip = shared;
    for (const json& over : fileInnings["overs"])
        for (const json& d : over["deliveries"]) {
            const json extras = d.value("extras", json::object());
            const int noballs = extras.value("noballs", 0), wides = extras.value("wides", 0);
            const int unbattedExtras = extras.value("byes", 0) + extras.value("legbyes", 0) + extras.value("penalty", 0);
            const int bat = d["runs"]["batter"].get<int>();
            const std::string striker = d["batter"].get<std::string>(), nonStriker = d["non_striker"].get<std::string>(),
                              bowler = d["bowler"].get<std::string>();
            std::vector<json> wickets;
            for (const json& w : d.value("wickets", json::array()))
                if (!Retirement(w["kind"].get<std::string>())) wickets.push_back(w);
            if (wickets.size() > 1) skip.insert({striker, nonStriker, bowler});  // the game keeps one
            const bool illegal = noballs > 0 || wides > 0;
            const std::string kind = wickets.empty() ? "" : wickets[0]["kind"].get<std::string>();
            const bool runOut = !kind.empty() && (!PlainDismissal(kind) || illegal);
            const int unbatted = unbattedExtras + (noballs > 0 ? noballs - 1 + wides : std::max(0, wides - 1));
            const bool boundary = (bat == 4 || bat == 6) && !d["runs"].value("non_boundary", false);
            if (!boundary) batRuns[striker] += unbatted;
            if (!boundary) bowlRuns[bowler] += unbattedExtras;
            // The ball a batter is run out on is the striker's, with its runs, as the laws count
            // it; the bowler is charged the run being attempted too.
            if (runOut && bat + unbatted > 0) bowlRuns[bowler] += 1;
        }
    GameLines lines;
    for (auto it = real["batters"].begin(); it != real["batters"].end(); ++it)
        if (!skip.count(it.key()))
            lines.batters[it.key()] = {(*it)["runs"].get<int>() + batRuns[it.key()], (*it)["balls"].get<int>() + batBalls[it.key()],
                                       (*it)["fours"].get<int>(), (*it)["sixes"].get<int>()};
    for (auto it = real["bowlers"].begin(); it != real["bowlers"].end(); ++it)
        if (!skip.count(it.key())) lines.bowlers[it.key()] = (*it)["runs"].get<int>() + bowlRuns[it.key()];
    return lines;
}

// Players the game cannot tell apart (a twelfth man takes another's record), and innings the
// game did not play to the file's end.
void Unrepresented(const ReplayReport& report, std::set<std::string>& shared, std::set<int>& cutInnings) {
    const std::string sharesMarker = " shares the record of ";
    for (const Approximation& a : report.approximations) {
        if (a.what.find("not played") != std::string::npos || a.what.find("stops here") != std::string::npos)
            cutInnings.insert(a.innings);
        const size_t at = a.what.find(sharesMarker);
        if (at == std::string::npos) continue;
        const size_t from = a.what.rfind("; ", at);
        shared.insert(a.what.substr(from == std::string::npos ? 0 : from + 2, at - (from == std::string::npos ? 0 : from + 2)));
        shared.insert(a.what.substr(at + sharesMarker.size()));
    }
}

void CheckCards(const json& file, const json& reference, const ReplayReport& report) {
    std::set<std::string> shared;
    std::set<int> cut;
    Unrepresented(report, shared, cut);
    const json& innings = file["innings"];
    for (size_t i = 0; i < innings.size() && i < report.innings.size(); ++i) {
        if (innings[i].value("super_over", false) || cut.count(int(i) + 1)) continue;
        SCOPED_TRACE("innings " + std::to_string(i + 1));
        const GameLines want = Expected(innings[i], reference["innings"][i], shared);
        EXPECT_FALSE(want.batters.empty() || want.bowlers.empty()) << "the comparison left everyone out";
        std::map<std::string, const BattingRow*> bats;
        for (const BattingRow& b : report.innings[i].batting) bats[b.name] = &b;
        std::map<std::string, const BowlingRow*> bowls;
        for (const BowlingRow& b : report.innings[i].bowling) bowls[b.name] = &b;
        for (const auto& [name, line] : want.batters) {
            SCOPED_TRACE("batter " + name);
            ASSERT_TRUE(bats.count(name)) << "missing from the batting card";
            EXPECT_EQ(bats[name]->runs, line.runs);
            EXPECT_EQ(bats[name]->balls, line.balls);
            // Byes or wides that reach the rope are never the batter's boundary.
            EXPECT_EQ(bats[name]->fours, line.fours);
            EXPECT_EQ(bats[name]->sixes, line.sixes);
        }
        for (const auto& [name, runs] : want.bowlers) {
            SCOPED_TRACE("bowler " + name);
            ASSERT_TRUE(bowls.count(name)) << "missing from the bowling card";
            EXPECT_EQ(bowls[name]->runs, runs);
        }
    }
}

class RealMatchCards : public ::testing::TestWithParam<const char*> {
protected:
    RealMatchCards() { engine::Log::SetConsoleEnabled(false); }
    ~RealMatchCards() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_P(RealMatchCards, EachBattersAndBowlersLineIsTheRealOneAsTheGameCreditsIt) {
    const std::string name = GetParam();
    const json file = json::parse(ReadText(Fixture(name + ".json")));
    const json reference = json::parse(ReadText(Fixture(name + ".expected.json")));
    std::string error;
    auto match = CricsheetReader::ReadFile(Fixture(name + ".json"), error);
    ASSERT_TRUE(match) << error;
    {
        SCOPED_TRACE("the match scene's scorecards");
        CheckCards(file, reference, ReplayDriver::Run(*match));
    }
    {
        SCOPED_TRACE("the rules tally");
        CheckCards(file, reference, GameRulesTally::Run(ReplayPlan::Build(*match)));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMatchCards, ::testing::ValuesIn(kCardFixtures),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
