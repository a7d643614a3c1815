// Crediting deliveries to batsmen and extras, the strike, the next batsman and the career keys.
#include "game/batting/BatsmanController.h"
#include "game/commentary/Commentator.h"
#include "game/figures/fakeBatsman.h"
#include "tests/game/scoring/ScoringTestRig.h"
#include "game/events/MatchState.h"

namespace {

// One row pairs a delivery with the figures that must stand straight after it. The three shares of
// runs add up to the total in each row, so a no-ball hit for six reads 6 + 0 + 1 = 7.
struct CreditCase {
    const char* what;
    Delivery d;
    int strikerRuns, nonStrikerRuns, extras, total;
    // Balls faced and legal balls are kept apart because a no-ball is faced by the striker (1) but
    // does not advance the over (0).
    int strikerBalls, fours, sixes;
    const char* strikerStatus;
    const char* nonStrikerStatus;
    int legalBalls;
};

class CreditTest : public ScoringTest, public ::testing::WithParamInterface<CreditCase> {};

// Position 0 starts on strike with position 1 as his partner, so these two rows hold the whole
// result. The card is read straight after the delivery is handed over, before any walk-off or
// change of batsman has had time to run.
TEST_P(CreditTest, CreditsTheDelivery) {
    const CreditCase& c = GetParam();
    rig().StartInnings(1, 0, 1, 5);
    Hand(c.d);
    const BattingScorecard& card = rig().batting(1);
    const BatsmanStats& striker = card._batsmanstats[0];
    const BatsmanStats& other = card._batsmanstats[1];
    EXPECT_EQ(striker._runs, c.strikerRuns) << c.what;
    EXPECT_EQ(other._runs, c.nonStrikerRuns) << c.what;
    EXPECT_EQ(card.extras, c.extras) << c.what;
    EXPECT_EQ(card._tscore, c.total) << c.what;
    EXPECT_EQ(striker._balls, c.strikerBalls) << c.what;
    EXPECT_EQ(striker._4s, c.fours) << c.what;
    EXPECT_EQ(striker._6s, c.sixes) << c.what;
    EXPECT_EQ(striker._status, c.strikerStatus) << c.what;
    EXPECT_EQ(other._status, c.nonStrikerStatus) << c.what;
    EXPECT_EQ(card._overballs, c.legalBalls) << c.what;
}

// A row names only what differs from a plain ball. An untouched wide with one run gives the
// striker 1 run but no ball faced, and the wide itself is the single extra, which makes 2. In the
// run-out row only the completed run counts, so the total is 1.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CreditTest,
    ::testing::Values(
        CreditCase{"two runs run", {.runsRun = 2}, 2, 0, 0, 2, 1, 0, 0, "NOT OUT", "NOT OUT", 1},
        CreditCase{"four off the bat", {.boundary = 4}, 4, 0, 0, 4, 1, 1, 0, "NOT OUT", "NOT OUT", 1},
        CreditCase{"no-ball with two run", {.runsRun = 2, .noBall = true}, 2, 0, 1, 3, 1, 0, 0, "NOT OUT", "NOT OUT", 0},
        CreditCase{"no-ball hit for six", {.boundary = 6, .noBall = true}, 6, 0, 1, 7, 1, 0, 1, "NOT OUT", "NOT OUT", 0},
        CreditCase{"no-ball hit for four", {.boundary = 4, .noBall = true}, 4, 0, 1, 5, 1, 1, 0, "NOT OUT", "NOT OUT", 0},
        CreditCase{"one run on an untouched wide", {.runsRun = 1, .offBat = false, .wide = true}, 1, 0, 1, 2, 0, 0, 0,
                   "NOT OUT", "NOT OUT", 0},
        // The striker faces the ball and keeps the run completed; his partner is the one run out.
        CreditCase{"run-out completing the second run", {.runsRun = 1, .dismissal = Dismissal::RunOut}, 1, 0, 0, 1, 1, 0,
                   0, "NOT OUT", "Run out", 1},
        CreditCase{"byes to the rope: the striker's runs, not his four", {.boundary = 4, .offBat = false}, 4, 0, 0, 4, 1,
                   0, 0, "NOT OUT", "NOT OUT", 1},
        CreditCase{"caught", {.dismissal = Dismissal::Caught}, 0, 0, 0, 0, 1, 0, 0, "C", "NOT OUT", 1},
        CreditCase{"bowled", {.offBat = false, .dismissal = Dismissal::Bowled}, 0, 0, 0, 0, 1, 0, 0, "B", "NOT OUT", 1},
        CreditCase{"lbw", {.offBat = false, .dismissal = Dismissal::Lbw}, 0, 0, 0, 0, 1, 0, 0, "LBW", "NOT OUT", 1},
        // A no-ball is a ball faced, touched or not; an untouched wide (above) is not.
        CreditCase{"bowled off a no-ball stands not out", {.offBat = false, .noBall = true, .dismissal = Dismissal::Bowled},
                   0, 0, 1, 1, 1, 0, 0, "NOT OUT", "NOT OUT", 0},
        CreditCase{"dot no-ball", {.offBat = false, .noBall = true}, 0, 0, 1, 1, 1, 0, 0, "NOT OUT", "NOT OUT", 0},
        CreditCase{"run out off a no-ball is out", {.runsRun = 0, .noBall = true, .dismissal = Dismissal::RunOut}, 0, 0, 1,
                   1, 1, 0, 0, "NOT OUT", "Run out", 0}));

TEST_F(ScoringTest, CaughtAndRunOutTogetherIsCaught) {
    rig().StartInnings(1, 0, 1, 5);
    // A Delivery names a single dismissal, so a record with both has to be built first and then
    // have the run-out flag set on it.
    BallData b = ScoringFixture::Record({.dismissal = Dismissal::Caught});
    b.runOut = true;
    rig().Deliver(b);
    const BattingScorecard& card = rig().batting(1);
    // A catch is the striker's dismissal, whatever else the record says.
    EXPECT_EQ(card._batsmanstats[0]._status, "C");
    EXPECT_TRUE(card._batsmanstats[0]._out);
    // A run-out by itself puts out the partner, so his flag shows that only the catch was acted
    // on.
    EXPECT_FALSE(card._batsmanstats[1]._out);
}

struct StrikeCase {
    const char* what;
    Delivery d;
    // True when the runs run are odd and the ball did not reach the boundary. A boundary overrides
    // the runs already run, so one run followed by a four leaves the strike alone.
    bool swapped;
};

class StrikeTest : public ScoringTest, public ::testing::WithParamInterface<StrikeCase> {};

// The strike is checked in two places: on the card at once, and on the batting controller once
// play has moved on to the next ball. They must agree, or the runs would go to one man while the
// other's character plays the ball.
TEST_P(StrikeTest, OddRunsChangeTheStrike) {
    const StrikeCase& c = GetParam();
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 5);
    Hand(c.d);
    BattingScorecard& card = rig().batting(1);
    EXPECT_EQ(card.StrikerID(), c.swapped ? 1 : 0) << c.what;
    // The count matters as well as the final striker: three swaps would leave the same man on
    // strike as one, and two the same as none.
    EXPECT_EQ(log.Count("changing Strike"), c.swapped ? 1 : 0) << c.what;
    EXPECT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
    EXPECT_EQ(BatsmanController::_striker.Get(), c.swapped ? card.Controller2() : card.Controller1()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Runs, StrikeTest,
                         ::testing::Values(StrikeCase{"one", {.runsRun = 1}, true}, StrikeCase{"two", {.runsRun = 2}, false},
                                           StrikeCase{"three", {.runsRun = 3}, true},
                                           StrikeCase{"four after one run", {.runsRun = 1, .boundary = 4}, false},
                                           StrikeCase{"six after one run", {.runsRun = 1, .boundary = 6}, false},
                                           StrikeCase{"no-ball hit for six after one run", {.runsRun = 1, .boundary = 6, .noBall = true}, false},
                                           StrikeCase{"a bye", {.runsRun = 1, .offBat = false}, true},
                                           StrikeCase{"byes to the rope after one run", {.runsRun = 1, .boundary = 4, .offBat = false}, false},
                                           StrikeCase{"one run off a wide", {.runsRun = 1, .offBat = false, .wide = true}, true}));

// The striker's position goes 0, 1, 2 here: the single run moves the strike to position 1, who is
// the man run out, and his replacement at position 2 then inherits it. If the swap came after the
// replacement, the new man would end up at the wrong end.
TEST_F(ScoringTest, RunOutChangesTheStrikeBeforeTheNewBatsmanTakesTheCharacter) {
    rig().StartInnings(1, 0, 1, 5);
    Hand({.runsRun = 1, .dismissal = Dismissal::RunOut});
    BattingScorecard& card = rig().batting(1);
    // This flag is shared by the cards and holds back the next delivery; it stays false until the
    // new man is in.
    EXPECT_FALSE(BattingScorecard::isReady);
    EXPECT_EQ(card.StrikerID(), 1) << "the strike changes at once";
    ASSERT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
    EXPECT_TRUE(BattingScorecard::isReady);
    // The non-striker (position 1, second character) was out; the new man takes his character and
    // so his end, which after the swap is the striker's.
    EXPECT_EQ(card._Batsman2ID, 2);
    // Positions 0 and 1 opened and 2 has just come in, so the next wicket brings in 3.
    EXPECT_EQ(card._nextToBat, 3);
    EXPECT_EQ(card.StrikerID(), 2);
    EXPECT_EQ(card._batsmanstats[2]._status, "NOT OUT");
    EXPECT_EQ(rig().walkOn->exits, 1);
    EXPECT_EQ(rig().walkOn->entries, 1);
    // Comparing the whole list also shows that nothing else was spoken during the change.
    EXPECT_EQ(rig().commentator->spoken, std::vector<std::string>{"SayNewBatsman"});
    EXPECT_EQ(card._batsmanstats[1]._bowlername, "A10") << "the first bowler is the last bowler in team order";
}

TEST_F(ScoringTest, NextDeliveryWaitsForTheNewBatsmanAndSkippingShortensTheWalk) {
    rig().StartInnings(1, 0, 1, 5);
    Hand({.dismissal = Dismissal::Caught});
    const int before = rig().newBalls();
    // 4 s wait, 1 s walk-off, 5 s box, 1 s, 1 frame, 1 s walk-on, 9 s box, 2 s.
    rig().runner().RunFor(19.0);
    // The first five steps take about 12 s and the second box lasts until about 21 s, so 19 s
    // falls inside that box, with the last 2 s still to come.
    EXPECT_EQ(rig().newBalls(), before) << "no delivery while the new batsman walks in";
    ASSERT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);

    // Skipping both boxes saves the box times and the final 2 s.
    Hand({.offBat = false, .dismissal = Dismissal::Bowled});
    BattingScorecard& card = rig().batting(1);
    // The wait and walk-off take 5 s, so 5.1 s lands just inside the first box, where the exit can
    // be skipped.
    rig().runner().RunFor(5.1);
    card.SkipBatsmanExit();
    // After the skip there remain 1 s, one frame and the 1 s walk-on, so 2.2 s lands just inside
    // the second box.
    rig().runner().RunFor(2.2);
    card.SkipBatsmanEntry();
    // Half a second is less than the final 2 s wait, so the flag can be up by now only if the skip
    // dropped that wait too.
    rig().runner().RunFor(0.5);
    EXPECT_TRUE(BattingScorecard::isReady);
}

TEST_F(ScoringTest, TenthWicketBringsNobodyInAndEndsTheInnings) {
    // Twenty overs leave room for 120 legal balls and only ten are bowled, so the innings can end
    // here by wickets alone.
    rig().StartInnings(1, 0, 1, 20);
    for (int w = 0; w < 10; ++w) {
        const auto outcome = Bowl({.offBat = false, .dismissal = Dismissal::Bowled});
        ASSERT_EQ(outcome, w < 9 ? ScoringFixture::Outcome::NextBall : ScoringFixture::Outcome::InningsOver) << w;
    }
    const BattingScorecard& card = rig().batting(1);
    EXPECT_EQ(card._wickets, 10);
    EXPECT_EQ(rig().walkOn->entries, 9) << "nine new batsmen, none after the tenth wicket";
    // Nobody walks in after the last wicket, so the flag has to be up without an entry to raise
    // it; left down, it would block the second innings.
    EXPECT_TRUE(BattingScorecard::isReady);
    EXPECT_EQ(MatchState::_inning, 2);
}

// The stored score is 6 for the boundary plus 2 for the no-ball with one run, and the wicket adds
// nothing, which gives 8. The mode is set before the innings starts so that the whole innings runs
// under it.
TEST_F(ScoringTest, BeatYourBestEndsAtTheFirstWicketWithTheTotalStored) {
    AppController::mode = AppController::kBeatYourBest;
    rig().StartInnings(1, 0, 1, 5);
    ASSERT_EQ(Bowl({.boundary = 6}), ScoringFixture::Outcome::NextBall);
    Hand({.runsRun = 1, .noBall = true});
    ASSERT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
    Hand({.dismissal = Dismissal::Caught});
    rig().runner().RunUntil([&] { return rig().inningsOver(); }, 30);
    EXPECT_TRUE(rig().inningsOver());
    EXPECT_EQ(store().GetInt("BeatYourBestScore", 0), 8);
    EXPECT_EQ(rig().walkOn->entries, 0) << "nobody walks in";
    EXPECT_TRUE(BattingScorecard::isReady);
    const int balls = rig().newBalls();
    rig().runner().RunFor(10);
    // Ten more seconds of play would expose a delivery that was still queued when the innings
    // closed.
    EXPECT_EQ(rig().newBalls(), balls) << "no delivery is asked for after the innings";
}

TEST_F(ScoringTest, TheIncomingBatsmansCardShowsHisFiguresNotTheOutgoingMans) {
    rig().StartInnings(1, 0, 1, 5);
    Bowl({.boundary = 4});
    Hand({.dismissal = Dismissal::Bowled});
    BattingScorecard& card = rig().batting(1);
    // The box is filled for the outgoing man first, so a rate left over from him would show up
    // when the same box is filled for position 2.
    card.UpdateBattingStatsBox(0);
    EXPECT_EQ(card._bstStrikeRateText->text, "200.0") << "the outgoing man: 4 off 2";
    card.UpdateBattingStatsBox(2);
    EXPECT_EQ(card._bstRunsText->text, "0");
    EXPECT_EQ(card._bstStrikeRateText->text, "") << "the incoming man has faced nothing";
}

// The total is 4 + 1 + 3 = 8, and the no-ball leaves 2 legal balls, so the rate is 8 / 2 * 6 =
// 24.00. H0 has 5 off 2, or 250.0. The single put H1 on strike, and he has 2 off the no-ball he
// faced, or 200.0. His two runs are even, so he keeps the mark.
TEST_F(ScoringTest, PanelShowsTotalsRatesAndTheStrikerMark) {
    rig().StartInnings(1, 0, 1, 5);
    Bowl({.boundary = 4});
    Bowl({.runsRun = 1});
    Bowl({.runsRun = 2, .noBall = true});
    BattingScorecard& card = rig().batting(1);
    card.UpdateUI();
    EXPECT_EQ(card._totalScoreText->text, "RUNS : 8-0");
    EXPECT_EQ(card._oversText->text, "OVERS : 0.2");
    EXPECT_EQ(card._extrasText->text, "EXTRAS : 1");
    EXPECT_EQ(card._runRateText->text, "RUN RATE : 24.00");
    EXPECT_EQ(card._strikeRateText[0]->text, "250.0");
    EXPECT_EQ(card._strikeRateText[1]->text, "200.0");
    EXPECT_EQ(card._strikeRateText[2]->text, "") << "no strike rate before a ball is faced";
    EXPECT_EQ(card._playerNames[1]->text, "H1 *");
    EXPECT_EQ(card._statusText[0]->text, "NOT OUT  ");
}

TEST_F(ScoringTest, CaptainMarkFollowsTheCaptainFlag) {
    TeamsData& data = TeamsData::Shared();
    // The flag is taken from row 0 first, because row 0 is also the fallback and would hide a mark
    // put there by mistake.
    data._teams[0]->_players[0]->isCaptain = false;
    data._teams[0]->_players[4]->isCaptain = true;
    rig().batting(1).ApplyTeam(0);
    rig().bowling(2).ApplyTeam(0);
    EXPECT_EQ(rig().batting(1)._playerNames[4]->text, "H4 (C)");
    EXPECT_EQ(rig().batting(1)._playerNames[0]->text, "H0");
    EXPECT_EQ(rig().bowling(2)._playerNames[4]->text, "H4 (C)");
    data._teams[0]->_players[4]->isCaptain = false;
    // The names have to be applied again, since changing the flag does not rewrite text already on
    // the card.
    rig().batting(1).ApplyTeam(0);
    EXPECT_EQ(rig().batting(1)._playerNames[0]->text, "H0 (C)") << "nobody flagged: row 0";
}

// Each row gives the mode, the side batting and the career figures expected after the same three
// balls, so only the setting decides what is credited.
struct CareerCase {
    const char* what;
    int mode;
    challengeType challenge;
    int battingTeam;  // team 0 is the player's
    int fours, totalScore, ballsPlayed, wickets;
};

class CareerTest : public ScoringTest, public ::testing::WithParamInterface<CareerCase> {};

// The score is 4 + 2 + 0 = 6, and the untouched wide counts among the 3 balls played. A wicket is
// credited only when the player's side is bowling; his own batsman's dismissal leaves the key at
// 0.
TEST_P(CareerTest, OnlyThePlayersSideIsCredited) {
    const CareerCase& c = GetParam();
    AppController::mode = c.mode;
    AppController::_thisChallenge = c.challenge;
    rig().StartInnings(1, c.battingTeam, 1 - c.battingTeam, 5);
    Bowl({.boundary = 4});
    Bowl({.runsRun = 1, .offBat = false, .wide = true});
    Hand({.dismissal = Dismissal::Caught});
    EXPECT_EQ(store().GetInt("mFours", 0), c.fours) << c.what;
    EXPECT_EQ(store().GetInt("mTotalScore", 0), c.totalScore) << c.what;
    EXPECT_EQ(store().GetInt("mBallsPlayed", 0), c.ballsPlayed) << c.what;
    // The store holds just this one innings, so the highest score equals the total.
    EXPECT_EQ(store().GetInt("mHighest", 0), c.totalScore) << c.what;
    EXPECT_EQ(store().GetInt("mWickets", 0), c.wickets) << c.what;
    // Nothing may be left unsaved once the ball is credited, or quitting at this point would lose
    // it.
    EXPECT_FALSE(store().HasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CareerTest,
    ::testing::Values(CareerCase{"quick play, player bats", 0, challengeType::ScoreRuns, 0, 1, 6, 3, 0},
                      CareerCase{"quick play, computer bats", 0, challengeType::ScoreRuns, 1, 0, 0, 0, 1},
                      CareerCase{"run challenge, player bats", 4, challengeType::ScoreRuns, 0, 1, 6, 3, 0},
                      CareerCase{"wicket challenge: the opponent's runs are not the player's", 4,
                                 challengeType::TakeWickets, 1, 0, 0, 0, 1}));

TEST_F(ScoringTest, SwitchingACardOffMidWalkInHandsBackTheReadyFlag) {
    rig().StartInnings(1, 0, 1, 5);
    Hand({.dismissal = Dismissal::Caught});
    // Six seconds is past the 4 s wait and the 1 s walk-off, about one second into the first box.
    rig().runner().RunFor(6);
    ASSERT_FALSE(BattingScorecard::isReady);
    // No time runs between this and the check, so switching the card off must raise the flag
    // itself and cannot leave it to the walk that was under way.
    rig().batting(1).gameObject()->SetActive(false);
    EXPECT_TRUE(BattingScorecard::isReady) << "otherwise the next delivery would wait for ever";
}

} // namespace
