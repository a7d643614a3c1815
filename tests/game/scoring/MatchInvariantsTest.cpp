// Whole innings of random deliveries: whatever happens, the batting card, the bowling card and
// the boundary counts agree, and the innings ends by one of its three rules.
#include "engine/core/Random.h"
#include "tests/game/scoring/ScoringTestRig.h"
#include "game/events/MatchState.h"

namespace {

using Outcome = ScoringFixture::Outcome;

// One roll is compared with rising limits, so the width of each band is its weight and the order
// of the tests matters: 82 fails the limit of 81 and passes 85, which makes it a six, a band four
// wide. Whatever reaches the end becomes byes to the rope.
Delivery RandomDelivery() {
    const int roll = engine::Random::Range(0, 100);
    if (roll < 35) return {};
    if (roll < 60) return {.runsRun = 1};
    if (roll < 70) return {.runsRun = 2};
    if (roll < 73) return {.runsRun = 3};
    if (roll < 81) return {.boundary = 4};
    if (roll < 85) return {.boundary = 6};
    if (roll < 88) return {.runsRun = engine::Random::Range(0, 2), .offBat = false, .wide = true};
    if (roll < 90) return {.runsRun = engine::Random::Range(0, 3), .noBall = true};
    if (roll < 93) return {.offBat = false, .dismissal = Dismissal::Bowled};
    if (roll < 96) return {.dismissal = Dismissal::Caught};
    if (roll < 97) return {.offBat = false, .dismissal = Dismissal::Lbw};
    if (roll < 99) return {.runsRun = engine::Random::Range(0, 3), .dismissal = Dismissal::RunOut};
    return {.boundary = 4, .offBat = false};
}

// Counted from the deliveries as they are drawn, not read back from the cards, so that it is an
// independent figure to hold them against.
struct Tally {
    int runOuts = 0;
    int fours = 0;  // deliveries that reached the rope for four (byes too)
    int sixes = 0;
};

// Returns the first outcome other than NextBall. Ten overs need 60 legal balls, so 400 leaves
// ample room for wides and no-balls, and an innings that never ends comes back as Stalled instead
// of looping forever.
Outcome PlayInnings(ScoringFixture& rig, Tally& tally) {
    for (int guard = 0; guard < 400; ++guard) {
        const Delivery d = RandomDelivery();
        tally.runOuts += d.dismissal == Dismissal::RunOut;
        tally.fours += d.boundary == 4;
        tally.sixes += d.boundary == 6;
        BallData b = ScoringFixture::Record(d);
        rig.Deliver(b);
        const Outcome o = rig.RunUntilNextBall();
        if (o != Outcome::NextBall) return o;
    }
    return Outcome::Stalled;
}

// Must run before the next innings starts, because the stored boundary counts belong to the
// current innings and are reset with it. The tally must cover this innings alone.
void ExpectCardsAgree(ScoringFixture& rig, int inning, const Tally& tally, int overs) {
    const BattingScorecard& bat = rig.batting(inning);
    const BowlingScoreCard& bowl = rig.bowling(inning);
    int balls = 0, conceded = 0, wickets = 0;
    for (const BowlerStats& s : bowl._bowlerstats) {
        balls += s._balls;
        conceded += s._runs;
        wickets += s._wickets;
    }
    EXPECT_EQ(bat._overballs, balls);
    // The bowler is charged with the run the batsmen were out attempting; the batsman is not.
    EXPECT_EQ(conceded - bat._tscore, tally.runOuts);
    // A run-out is a wicket on the batting card but is credited to no bowler: with four down and
    // one of them run out, the bowlers' figures add up to three.
    EXPECT_EQ(bat._wickets, wickets + tally.runOuts);
    EXPECT_EQ(engine::KeyValueStore::Main().GetInt("thisInning4", 0), tally.fours);
    EXPECT_EQ(engine::KeyValueStore::Main().GetInt("thisInning6", 0), tally.sixes);
    const bool allOut = bat._wickets >= 10;
    const bool oversDone = bat._overballs >= overs * 6;
    // The target counts only while chasing, so a first innings has to end by wickets or overs.
    const bool chased = rig.scoring().chasing && bat._tscore >= rig.scoring()._targetScore;
    EXPECT_TRUE(allOut || oversDone || chased) << "wickets " << bat._wickets << ", balls " << bat._overballs;
    // The upper bounds catch an innings that went on after it should have stopped, which the check
    // above would let through.
    EXPECT_LE(bat._overballs, overs * 6);
    EXPECT_LE(bat._wickets, 10);
}

class MatchInvariantsTest : public ScoringTest, public ::testing::WithParamInterface<uint64_t> {};

// The seed makes a failing match repeatable. An innings that does not finish aborts the test,
// since the second takes its target from the first: 80 runs set a target of 81.
TEST_P(MatchInvariantsTest, CardsAgreeOverAWholeMatch) {
    engine::Random::Seed(GetParam());
    constexpr int kOvers = 10;
    Tally first;
    rig().StartInnings(1, 0, 1, kOvers);
    ASSERT_EQ(PlayInnings(rig(), first), Outcome::InningsOver);
    ExpectCardsAgree(rig(), 1, first, kOvers);

    Tally second;
    rig().StartInnings(2, 1, 0, kOvers);
    EXPECT_EQ(rig().scoring()._targetScore, rig().batting(1)._tscore + 1);
    ASSERT_EQ(PlayInnings(rig(), second), Outcome::InningsOver);
    ExpectCardsAgree(rig(), 2, second, kOvers);
    EXPECT_TRUE(MatchState::_bMatchEnd);
    EXPECT_TRUE(BattingScorecard::isReady);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MatchInvariantsTest, ::testing::Values(1u, 2u, 3u, 42u, 2026u));

// The first argument of SetCrease is the striker, but the two card slots do not follow the
// argument order. A newcomer takes the slot of the batsman he replaces, so 5 lands in slot 1
// although he is named second.
TEST_F(ScoringTest, RigPutsTheDriversPlayersAtTheCreaseAndOnToBowl) {
    rig().StartInnings(1, 0, 1, 5);
    BattingScorecard& bat = rig().batting(1);
    rig().SetCrease(1, 0);  // the same pair, ends swapped: they keep their characters
    EXPECT_EQ(bat._Batsman1ID, 0);
    EXPECT_EQ(bat._Batsman2ID, 1);
    EXPECT_EQ(bat.StrikerID(), 1);
    rig().SetCrease(1, 5);  // position 5 comes in for 0 at the non-striker's end
    EXPECT_EQ(bat._Batsman1ID, 5);
    EXPECT_EQ(bat._Batsman2ID, 1);
    EXPECT_EQ(bat.StrikerID(), 1);
    EXPECT_EQ(bat._batsmanstats[5]._status, "NOT OUT");
    // Bringing in position 5 out of turn does not move the queue on; position 2 is still next.
    EXPECT_EQ(bat._nextToBat, 2);
    Hand({.runsRun = 2});
    EXPECT_EQ(bat._batsmanstats[1]._runs, 2);

    EXPECT_FALSE(rig().SetBowler(3)) << "a batsman cannot bowl";
    EXPECT_TRUE(rig().SetBowler(7));
    EXPECT_EQ(rig().bowling(1).CurrentBowlerPosition(), 7);
}

} // namespace
