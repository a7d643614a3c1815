/*
 * Plays matches through the scene driver and holds each report against two independent sources.
 * The first is the match itself: the figures of a hand-written file, or the stored reference of a
 * recorded one. The second is the rules tally, run on a plan built from the same match, which must
 * give the same cards line by line. A replay that logs an error fails even when its figures are
 * right.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayDriver.h"
#include "game/replay/ReplayPlan.h"
#include "HandWrittenMatches.h"
#include "RealMatchChecks.h"

using namespace replaytest;

namespace {

// The scene replay and the rules tally must agree on every figure of every card.
void ExpectSameFigures(const ReplayReport& scene, const ReplayReport& tally) {
    // The size checks are ASSERTs because the loops index both reports with the same counter.
    ASSERT_EQ(scene.innings.size(), tally.innings.size());
    for (size_t i = 0; i < scene.innings.size(); ++i) {
        SCOPED_TRACE("innings " + std::to_string(i + 1));
        const InningsReport& a = scene.innings[i];
        const InningsReport& b = tally.innings[i];
        EXPECT_EQ(a.runs, b.runs);
        EXPECT_EQ(a.wickets, b.wickets);
        EXPECT_EQ(a.legalBalls, b.legalBalls);
        EXPECT_EQ(a.extras, b.extras);
        EXPECT_EQ(a.fours, b.fours);
        EXPECT_EQ(a.sixes, b.sixes);
        // Rows are compared by position, so both sides must also list the batters in the same
        // order.
        ASSERT_EQ(a.batting.size(), b.batting.size());
        for (size_t k = 0; k < a.batting.size(); ++k) {
            SCOPED_TRACE(a.batting[k].name);
            EXPECT_EQ(a.batting[k].name, b.batting[k].name);
            EXPECT_EQ(a.batting[k].status, b.batting[k].status);
            EXPECT_EQ(a.batting[k].bowler, b.batting[k].bowler);
            EXPECT_EQ(a.batting[k].runs, b.batting[k].runs);
            EXPECT_EQ(a.batting[k].balls, b.batting[k].balls);
            EXPECT_EQ(a.batting[k].fours, b.batting[k].fours);
            EXPECT_EQ(a.batting[k].sixes, b.batting[k].sixes);
        }
        ASSERT_EQ(a.bowling.size(), b.bowling.size());
        for (size_t k = 0; k < a.bowling.size(); ++k) {
            SCOPED_TRACE(a.bowling[k].name);
            EXPECT_EQ(a.bowling[k].name, b.bowling[k].name);
            EXPECT_EQ(a.bowling[k].balls, b.bowling[k].balls);
            EXPECT_EQ(a.bowling[k].runs, b.bowling[k].runs);
            EXPECT_EQ(a.bowling[k].wickets, b.bowling[k].wickets);
        }
    }
    EXPECT_EQ(scene.result.winner, tally.result.winner);
    EXPECT_EQ(scene.result.margin, tally.result.margin);
}

// Silences the console for one test and turns it on again in the destructor, which also runs after
// a failed ASSERT.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() { engine::Log::SetConsoleEnabled(false); }
    ~QuietLog() override { engine::Log::SetConsoleEnabled(true); }
    engine::LogCapture log;
};

// Takes the parameter through WithParamInterface because QuietLog is already a Test; TestWithParam
// would bring in a second Test base.
class HandWrittenScene : public QuietLog, public ::testing::WithParamInterface<HandWrittenMatch> {};
class RealMatchScene : public QuietLog, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(HandWrittenScene, TotalsWicketsAndBallsEqualTheFile) {
    CricsheetMatch m = ParseHandWritten(GetParam());
    ReplayReport report = ReplayDriver::Run(m);
    ExpectMatchesFile(report, m, GetParam());
    // Still runs if an ASSERT inside the check above fails, as that only leaves the helper.
    ExpectSameFigures(report, GameRulesTally::Run(ReplayPlan::Build(m)));
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The match names serve as test names, so a new match needs a unique one without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HandWrittenScene, ::testing::ValuesIn(HandWrittenMatches()),
                         [](const auto& info) { return info.param.name; });

TEST_P(RealMatchScene, FiguresEqualTheReferenceAndTheTally) {
    std::string error;
    auto match = CricsheetReader::ReadFile(Fixture(std::string(GetParam()) + ".json"), error);
    ASSERT_TRUE(match) << error;
    const json expected = json::parse(ReadText(Fixture(std::string(GetParam()) + ".expected.json")));
    ReplayReport report = ReplayDriver::Run(*match);
    CheckAgainstReference(*match, report, expected);
    // Covers what the reference check leaves out, such as each batter's runs and balls and the
    // runs each bowler gave away.
    ExpectSameFigures(report, GameRulesTally::Run(ReplayPlan::Build(*match)));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMatchScene, ::testing::ValuesIn(kRealFixtures),
                         [](const auto& info) { return std::string(info.param); });
