// The time-out that ends a delivery nobody finishes belongs to that delivery alone, in the match
// scene as the game builds it, the player bowling.
#include <gtest/gtest.h>

#include "PlayedMatch.h"
#include "game/delivery/Ball.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/MatchAutopilot.h"

using namespace engine;
using playedmatch::Listening;
using playedmatch::PlayedMatch;

namespace {

struct NextPress {
    const char* when;
    // How long after the new ball leaves the hand the previous delivery's count would run out.
    double afterTheRelease;
};

class DeliveryTimeOut : public ::testing::TestWithParam<NextPress> {};

}  // namespace

// The count runs 21 s from the bowl command, but it is armed only when the controls go, 2 s into
// the run-up, and a quick run-up lets the ball go sooner than that. A player who bowled again a
// little over 19 s after his last ball had the last delivery's count still running when his new
// ball left the hand: it ran out with that ball in flight and ended it on the spot.
TEST_P(DeliveryTimeOut, ABallIsNeverEndedByThePreviousDeliverysCount) {
    const NextPress& c = GetParam();
    PlayedMatch m(1, 1);  // this toss has the player bowl first
    m.flow()->gameObject()->GetComponent<MatchAutopilot>()->pressesBowl = false;
    BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
    ASSERT_NE(bowling, nullptr);
    const double count = bowling->controlsOffAfter + bowling->timeOutStart + bowling->timeOutSeconds;

    int finished = 0, released = 0;
    double releasedAt = -1;
    Listening onRelease(DeliveryEvents::OnThrowBall, [&] {
        ++released;
        releasedAt = Time::time;
    });
    Listening onFinish(DeliveryEvents::OnBallFinished, [&](BallData&) { ++finished; });
    GameObject* control = bowling->_BowlBtn->gameObject();
    auto ControlUp = [&] { return m.runner.RunUntil([&] { return control->activeInHierarchy(); }, 120); };

    ASSERT_TRUE(ControlUp()) << "no first delivery to bowl";
    ASSERT_TRUE(playedmatch::Press("BowlBtn"));
    const double firstPress = Time::time;
    ASSERT_TRUE(m.runner.RunUntil([&] { return released == 1; }, count)) << "the first ball was never bowled";
    const double runUp = releasedAt - firstPress;  // the bowl command to the ball leaving the hand
    ASSERT_TRUE(m.runner.RunUntil([&] { return finished == 1; }, count)) << "the first ball never ended";
    ASSERT_EQ(BowlingUiManager::timeOuts, 0) << "the first ball itself was timed out";

    ASSERT_TRUE(ControlUp()) << "no second delivery to bowl";
    const double runsOut = firstPress + count;
    const double press = runsOut - c.afterTheRelease - runUp;
    ASSERT_LT(Time::time, press) << "the second delivery came too late to bowl it " << c.when;
    m.runner.RunFor(press - Time::time);
    ASSERT_TRUE(playedmatch::Press("BowlBtn")) << c.when;
    ASSERT_TRUE(m.runner.RunUntil([&] { return released == 2; }, runUp + 0.5)) << c.when;
    ASSERT_LT(releasedAt, runsOut) << "the ball left the hand only after the old count ran out " << c.when;

    // The ball plays out its own delivery, however that ends.
    ASSERT_TRUE(m.runner.RunUntil([&] { return finished == 2; }, count)) << c.when;
    EXPECT_EQ(BowlingUiManager::timeOuts, 0) << "the ball was ended by the last delivery's count " << c.when;
}

INSTANTIATE_TEST_SUITE_P(Moments, DeliveryTimeOut,
                         ::testing::Values(NextPress{"with the count running out just after the release", 0.1},
                                           NextPress{"with the count running out with the ball in flight", 0.3}));
