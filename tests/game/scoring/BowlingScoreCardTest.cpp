// Bowling figures, the over, the choice of the next bowler and the new-over notice.
#include <map>

#include "game/scoring/GameClock.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/delivery/Bowler.h"
#include "game/figures/CharacterStats.h"
#include "game/scoring/bowlerSelectID.h"
#include "tests/game/scoring/ScoringTestRig.h"

namespace {

// One row gives a delivery and what it adds to the bowler's own figures. Runs here include the
// extras, unlike the striker's runs on the batting card.
struct FigureCase {
    const char* what;
    Delivery d;
    int runs, balls, wickets;
};

class FigureTest : public ScoringTest, public ::testing::WithParamInterface<FigureCase> {};

// Figures are kept by position in the team, so the current bowler's position is looked up first.
// This is the first ball of the over, which is why the over's count must equal the bowler's own.
TEST_P(FigureTest, ChargesTheBowler) {
    const FigureCase& c = GetParam();
    rig().StartInnings(1, 0, 1, 5);
    Hand(c.d);
    BowlingScoreCard& card = rig().bowling(1);
    const BowlerStats& s = card._bowlerstats[card.CurrentBowlerPosition()];
    EXPECT_EQ(s._runs, c.runs) << c.what;
    EXPECT_EQ(s._balls, c.balls) << c.what;
    EXPECT_EQ(s._wickets, c.wickets) << c.what;
    EXPECT_EQ(card.thisOverBalls, c.balls) << c.what;
}

// A no-ball with two run costs 2 + 1 = 3 runs and no ball. An untouched wide costs 1 + 1 = 2 and
// no ball, but once the bat touches it, it counts as a ball. The run-out charges 2 where the
// batting side is credited with 1, and a wicket off a no-ball is not the bowler's.
INSTANTIATE_TEST_SUITE_P(
    Deliveries, FigureTest,
    ::testing::Values(FigureCase{"no-ball: runs, no ball", {.runsRun = 2, .noBall = true}, 3, 0, 0},
                      FigureCase{"untouched wide", {.runsRun = 1, .offBat = false, .wide = true}, 2, 0, 0},
                      FigureCase{"a wide the bat touched is a ball", {.runsRun = 1, .wide = true}, 2, 1, 0},
                      FigureCase{"byes are charged too", {.runsRun = 2, .offBat = false}, 2, 1, 0},
                      FigureCase{"run-out: no wicket, the cut-short run charged", {.runsRun = 1, .dismissal = Dismissal::RunOut},
                                 2, 1, 0},
                      FigureCase{"caught", {.dismissal = Dismissal::Caught}, 0, 1, 1},
                      FigureCase{"bowled", {.offBat = false, .dismissal = Dismissal::Bowled}, 0, 1, 1},
                      FigureCase{"lbw", {.offBat = false, .dismissal = Dismissal::Lbw}, 0, 1, 1},
                      FigureCase{"bowled off a no-ball", {.offBat = false, .noBall = true, .dismissal = Dismissal::Bowled}, 1,
                                 0, 0}));

TEST_F(ScoringTest, OverFigureAndEconomy) {
    rig().StartInnings(1, 0, 1, 5);
    BowlingScoreCard& card = rig().bowling(1);
    BowlerStats& s = card._bowlerstats[10];
    // Thirteen balls are two overs and one ball, shown as 2.1, but the economy has to divide by 2
    // + 1/6 and not by 2.1.
    s._balls = 13;
    s._runs = 20;
    card.UpdateUI();
    EXPECT_EQ(card._oversText[10]->text, "2.1");
    EXPECT_EQ(card._economyText[10]->text, "9.230769");  // 20 / (1/6 + 2)
    // A bowler who has not bowled shows 0, so no division by zero overs reaches the card.
    EXPECT_EQ(card._economyText[0]->text, "0");
    EXPECT_EQ(card._oversText[0]->text, "0.0");
}

TEST_F(ScoringTest, FirstBowlerIsTheLastBowlerInTeamOrderAndOnlyBowlersAreListed) {
    rig().StartInnings(1, 0, 1, 5);
    BowlingScoreCard& card = rig().bowling(1);
    // The list holds team positions from the last man upwards. A bowler's id is his index in this
    // list and not his position: position 10 has id 0 and position 6 has id 4.
    EXPECT_EQ(card._bowlers, (std::vector<int32_t>{10, 9, 8, 7, 6}));
    EXPECT_EQ(card.CurrentBowlerPosition(), 10);
    EXPECT_EQ(rig().bowlerRig->dressedAs, TeamsData::Shared()._teams[1]->_players[10]);
    EXPECT_FALSE(card._bgLines[0]->gameObject()->activeSelf()) << "a batsman's row is hidden";
    EXPECT_EQ(card._bgLines[6]->gameObject()->GetComponent<bowlerSelectID>()->id, 4);
    EXPECT_EQ(card._bgLines[10]->gameObject()->GetComponent<bowlerSelectID>()->id, 0);
    EXPECT_EQ(card._typeText[3]->text, "RF");
}

// Bowls whole overs of dots, returning the bowler of each over.
std::vector<int> BowlOvers(ScoringTest& t, ScoringFixture& rig, int overs) {
    std::vector<int> bowlers;
    for (int o = 0; o < overs; ++o) {
        // The bowler is noted before the first ball of the over, since the change has already been
        // made by the time the next ball is asked for.
        bowlers.push_back(rig.currentBowling().CurrentBowlerPosition());
        for (int b = 0; b < 6; ++b) {
            BallData ball = ScoringFixture::Record({});
            rig.Deliver(ball);
            // The last ball of the innings ends the loop here. Its bowler is already in the list,
            // so a full innings still returns one entry for each over.
            if (rig.RunUntilNextBall() != ScoringFixture::Outcome::NextBall) return bowlers;
        }
    }
    return bowlers;
}

// How many bowlers the side has and how long the innings is. At four overs each, the product of
// bowlers and four tells whether they can cover it.
struct ChoiceCase {
    int bowlers;
    int overs;
};

class BowlerChoiceTest : public ScoringTest, public ::testing::WithParamInterface<ChoiceCase> {};

// With more overs than the side's bowlers can cover, the choice still ends: the rules hold while
// they can, then the fewest-balls bowler who did not bowl the last over carries on.
TEST_P(BowlerChoiceTest, AlwaysEndsAndKeepsTheRulesWhileItCan) {
    const ChoiceCase& c = GetParam();
    Prepare(5, c.bowlers);
    rig().StartInnings(1, 0, 1, c.overs);
    const std::vector<int> byOver = BowlOvers(*this, rig(), c.overs);
    // The checks below index this list up to the last over, so a short list has to stop the test
    // here.
    ASSERT_EQ(static_cast<int>(byOver.size()), c.overs);
    const BowlingScoreCard& card = rig().bowling(1);
    for (int o = 1; o < c.overs; ++o) {
        // A lone bowler has nobody to alternate with, so the rule against consecutive overs
        // applies from two bowlers up.
        if (c.bowlers > 1) {
            EXPECT_NE(byOver[o], byOver[o - 1]) << "over " << o;
        }
    }
    for (int o = 1; o < c.overs; ++o) {
        // Counts the overs a man had bowled before over o, which is what the choice had to go on
        // at that moment.
        auto oversBefore = [&](int position) {
            int n = 0;
            for (int e = 0; e < o; ++e) n += byOver[e] == position;
            return n;
        };
        if (oversBefore(byOver[o]) < 4) continue;
        // A fifth over only when everyone else has bowled his four or bowled the last over.
        for (int32_t p : card._bowlers)
            if (p != byOver[o] && p != byOver[o - 1]) {
                EXPECT_GE(oversBefore(p), 4) << "over " << o;
            }
    }
    int balls = 0;
    for (const BowlerStats& s : card._bowlerstats) balls += s._balls;
    // Six balls for each over must be on the books across the side, so changing bowlers neither
    // loses a ball nor counts one twice.
    EXPECT_EQ(balls, 6 * c.overs);
}

// Two bowlers cover 8 of 10 overs and three cover 12 of 14, so both run into the fallback. Five
// cover 20 and need only 10, and the lone bowler has to bowl all three overs in a row.
INSTANTIATE_TEST_SUITE_P(Sides, BowlerChoiceTest,
                         ::testing::Values(ChoiceCase{1, 3}, ChoiceCase{2, 10}, ChoiceCase{3, 14}, ChoiceCase{5, 10}));

class FullQuotaTest : public ScoringTest, public ::testing::WithParamInterface<ChoiceCase> {};

// When the side's bowlers can cover the innings between them, nobody bowls more than his four
// overs, however the random choice falls: the last overs of a 20-over innings are where a fifth
// one would slip in.
TEST_P(FullQuotaTest, NoBowlerBowlsAFifthOverWhenTheOthersCanCoverTheInnings) {
    const ChoiceCase& c = GetParam();
    Prepare(5, c.bowlers);
    rig().StartInnings(1, 0, 1, c.overs);
    const std::vector<int> byOver = BowlOvers(*this, rig(), c.overs);
    ASSERT_EQ(static_cast<int>(byOver.size()), c.overs);
    std::map<int, int> overs;
    for (int p : byOver) ++overs[p];
    for (auto [position, n] : overs) EXPECT_LE(n, 4) << "bowler at position " << position;
    // The quota is checked again on the figures, which the choice itself depends on, and not only
    // on the order of bowlers.
    for (const BowlerStats& s : rig().bowling(1)._bowlerstats) EXPECT_LE(s._balls, BowlingScoreCard::kBallsPerBowler);
}

// Five bowlers leave no slack: 5 * 4 = 20, so each must bowl exactly four. If one man still had
// two overs in hand with only two left, he would have to bowl both in a row, so the choice must
// look ahead. Six and seven bowlers leave 4 and 8 overs spare.
INSTANTIATE_TEST_SUITE_P(TwentyOvers, FullQuotaTest,
                         ::testing::Values(ChoiceCase{5, 20}, ChoiceCase{6, 20}, ChoiceCase{7, 20}));

TEST_F(ScoringTest, OutOfOversBowlerGoesToTheOneWithFewestBallsWhoDidNotBowlLast) {
    rig().StartInnings(1, 0, 1, 20);
    BowlingScoreCard& card = rig().bowling(1);
    // Everyone starts on 24 balls, a full four overs, so that the fallback has to decide.
    for (int p : {10, 9, 8, 7, 6}) card._bowlerstats[p] = BowlerStats{"", true, 0, 24, 0};
    card._bowlerstats[8]._balls = 25;
    card._bowlerstats[7]._balls = 24;
    card._bowlerstats[9]._balls = 24;
    card._bowlerstats[6]._balls = 24;
    // This holds an index into the bowlers list, so 0 means position 10.
    card.previousBolwer = 0;  // position 10 bowled last
    // With 18 balls he has the fewest of all, so only the rule about the last over can keep him
    // out. Positions 9, 7 and 6 then tie on 24, and the list order picks 9.
    card._bowlerstats[10]._balls = 18;
    card.SelectNextBowler(false, 0);
    EXPECT_EQ(card.CurrentBowlerPosition(), 9) << "fewest balls (24), first in the list, not position 10";
}

TEST_F(ScoringTest, ASideWithoutBowlersStillBowlsAndAnEmptyListNeverCrashes) {
    engine::LogCapture log;
    Prepare(5, 0);
    rig().StartInnings(1, 0, 1, 2);
    BowlingScoreCard& card = rig().bowling(1);
    // With no bowlers in the side all eleven players are listed instead, and an error is logged.
    EXPECT_EQ(card._bowlers.size(), 11u);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(BowlOvers(*this, rig(), 2).size(), 2u);

    // With the list emptied, choosing, sending and scoring must all still return, and the current
    // position reads -1 instead of indexing an empty list.
    card._bowlers.clear();
    card.SelectNextBowler(false, 0);
    card.SendFirstBowler();
    Hand({.runsRun = 1});
    EXPECT_EQ(card.CurrentBowlerPosition(), -1);
}

TEST_F(ScoringTest, PlayerPicksAnEligibleBowlerWhileHisTeamBowls) {
    rig().StartInnings(1, 1, 0, 5);  // the computer bats; the player's team 0 bowls
    BowlingScoreCard& card = rig().bowling(1);
    EXPECT_FALSE(card._bowlerChoice->activeSelf()) << "no prompt over play, only with the card";
    BowlOvers(*this, rig(), 1);
    const int previous = card.previousBolwer;
    // The value is used as an index on the next line, so a missing previous bowler has to stop the
    // test first.
    ASSERT_GE(previous, 0);
    engine::Button* lastOver = card._bgLines[card._bowlers[previous]]->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(lastOver->interactable) << "the bowler of the last over is not offered";
    // Any id other than the last bowler's will do, because after one over nobody is near his
    // quota.
    const int pick = previous == 0 ? 1 : 0;
    engine::Button* row = card._bgLines[card._bowlers[pick]]->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(row->interactable);
    card.ShowPanel();
    EXPECT_TRUE(card._bowlerChoice->activeSelf()) << "the card the player picks from says so";
    row->Click();
    EXPECT_EQ(card._BowlerID, pick);
    // The last over's bowler is stored apart from the current choice; if a pick overwrote him, he
    // could be offered a second over in a row.
    EXPECT_EQ(card.previousBolwer, previous) << "a pick never changes the last over's bowler";
}

TEST_F(ScoringTest, BowlerWithFourOversIsNeverOfferedAgain) {
    rig().StartInnings(1, 1, 0, 5);
    BowlingScoreCard& card = rig().bowling(1);
    card._bowlerstats[8] = BowlerStats{"", true, 30, 24, 1};
    // The figures were changed by hand, so the rows must be refreshed before the button shows that
    // he is out of overs.
    card.UpdateBowler();
    EXPECT_FALSE(card._bgLines[8]->gameObject()->GetComponent<engine::Button>()->interactable);
    // The choice is random, so one try proves little. Each pass marks the current man as the last
    // bowler, as the end of an over would, so the tries move through different situations.
    for (int i = 0; i < 50; ++i) {
        card.previousBolwer = card._BowlerID;
        card.SelectNextBowler(false, 0);
        ASSERT_NE(card.CurrentBowlerPosition(), 8);
    }
}

TEST_F(ScoringTest, NewOverNoticeWaitsForTheBowlerAndLogsTheChoice) {
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 5);
    int notices = 0;
    // The event outlives the test and the handler refers to a local counter, which is why the
    // token is kept and the handler removed at the end.
    auto token = BowlingScoreCard::OnNewOverEvent.Add([&] { ++notices; });
    for (int b = 0; b < 5; ++b) Bowl({});
    // The sixth ball is only handed over, not played through, so the card can be examined while
    // the change of over is still pending.
    Hand({});
    BowlingScoreCard& card = rig().bowling(1);
    EXPECT_TRUE(card.OverChangePending());
    rig().runner().RunFor(2.0);
    EXPECT_EQ(notices, 0) << "the bowler is still walking back";
    ASSERT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(card.previousBolwer, 0);
    EXPECT_NE(card._BowlerID, 0);
    EXPECT_TRUE(log.Contains("New Bowler: " + std::to_string(card._BowlerID)));
    BowlingScoreCard::OnNewOverEvent.Remove(token);
}

// Each card must both stop and restart the clock by itself, so the scale is checked after every
// open and close.
TEST_F(ScoringTest, PanelsFreezeAndResumeTheGame) {
    rig().StartInnings(1, 0, 1, 5);
    BattingScorecard& bat = rig().batting(1);
    BowlingScoreCard& bowl = rig().bowling(1);
    bat.ShowPanel();
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(bat._panel->activeSelf());
    bat.ClosePanel();
    EXPECT_EQ(engine::Time::timeScale, 1) << "the batting card's close alone never leaves the game frozen";
    bowl.ShowPanel();
    EXPECT_EQ(engine::Time::timeScale, 0);
    bowl.ClosePanel();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(bowl._panel->activeSelf());
}

// The clock has owners: play resumes only when none of the panel, the pause box and the second
// chance holds it any more, whatever order they close in.
TEST_F(ScoringTest, PlayResumesOnlyWhenNothingHoldsTheClock) {
    rig().StartInnings(1, 0, 1, 5);
    BattingScorecard& bat = rig().batting(1);
    bat.ShowPanel();
    GameClock::Hold("pause");
    bat.ClosePanel();
    EXPECT_EQ(engine::Time::timeScale, 0) << "the pause box still holds it";
    GameClock::Hold("second chance");
    GameClock::Release("pause");
    EXPECT_EQ(engine::Time::timeScale, 0) << "the offer still holds it";
    GameClock::Release("second chance");
    EXPECT_EQ(engine::Time::timeScale, 1);
}

} // namespace
