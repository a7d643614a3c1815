/*
 * Each test here parses a hand-written match, builds a replay plan from it, runs the tally on that
 * plan and checks the report that comes back. The parameterised test goes through the whole list
 * of matches and holds the report against the figures of the file itself. The two single tests
 * pick a match by its index in the same list, so reordering that list would point them at other
 * deliveries.
 */
#include <gtest/gtest.h>

#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayPlan.h"
#include "HandWrittenMatches.h"
#include "ReplayTestSupport.h"

using namespace replaytest;

namespace {

class HandWrittenTally : public ::testing::TestWithParam<HandWrittenMatch> {};

} // namespace

TEST_P(HandWrittenTally, TotalsWicketsAndBallsEqualTheFile) {
    CricsheetMatch m = ParseHandWritten(GetParam());
    ReplayReport report = GameRulesTally::Run(ReplayPlan::Build(m));
    ExpectMatchesFile(report, m, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, HandWrittenTally, ::testing::ValuesIn(HandWrittenMatches()),
                         [](const auto& info) { return info.param.name; });

TEST(ReplayTally, WideForFourByesIsOneExtraAndFourToTheStriker) {
    CricsheetMatch m = ParseHandWritten(HandWrittenMatches()[0]);
    ReplayReport r = GameRulesTally::Run(ReplayPlan::Build(m));
    const InningsReport& in = r.innings[0];
    // The wide is worth 5: 1 stays an extra and the other 4 go to the batter, which moves runs
    // between columns without changing the total.
    EXPECT_EQ(in.extras, 1);
    EXPECT_EQ(in.fours, 0);  // no bat, no four on the card
    ASSERT_FALSE(in.batting.empty());
    EXPECT_EQ(in.batting[1].runs, 4 + 2);  // the four wide runs, then two off the bat
    ASSERT_EQ(r.approximations.size(), 1u);
    EXPECT_EQ(r.approximations[0].innings, 1);
    EXPECT_EQ(r.approximations[0].over, 0);
    EXPECT_EQ(r.approximations[0].ball, 3);
    EXPECT_EQ(r.approximations[0].what, "wide worth 5: the runs beyond the first are credited to the batter");
}

TEST(ReplayTally, AllOutEndsAtTheTenthWicketInBattingOrder) {
    CricsheetMatch m = ParseHandWritten(HandWrittenMatches()[2]);
    ReplayReport r = GameRulesTally::Run(ReplayPlan::Build(m));
    const InningsReport& in = r.innings[0];
    // A wrong size must stop the test here, because the rows below are read by index.
    ASSERT_EQ(in.batting.size(), 11u);
    EXPECT_EQ(in.batting[0].name, "R1");
    EXPECT_EQ(in.batting[1].name, "R2");
    EXPECT_EQ(in.batting[2].name, "R3");
    EXPECT_EQ(in.batting[0].status, "B");
    EXPECT_EQ(in.batting[0].bowler, "B1");
    EXPECT_EQ(in.batting[1].status, "NOT OUT");
    ASSERT_EQ(in.bowling.size(), 2u);
    EXPECT_EQ(in.bowling[0].name, "B1");
    // Wickets are summed over both bowlers, so the check does not depend on how the ten were
    // shared.
    EXPECT_EQ(in.bowling[0].wickets + in.bowling[1].wickets, 10);
    EXPECT_EQ(in.bowling[0].overs, "2.0");
}
