// A tap skips what is only being shown between deliveries: a headless match, the computer on both
// sides, tapped as a player would once a delivery's outcome is decided.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/ShowSkipper.h"
#include "game/delivery/Ball.h"
#include "game/scoring/GameClock.h"

using namespace engine;

namespace {

struct Gap {
    int frames = 0;          // from the decided outcome to the next delivery being asked for
    float scaleAfter = -1;   // the clock's pace once it has been asked for
    bool tapDuringPlayChangedPace = false;
};

// A 2-over quick match headless, the computer on both sides and the autopilot at the boxes.
void StartMatch(HeadlessRunner& runner) {
    Random::Seed(5);
    Time::timeScale = 1;
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    Network::SetReachable(false);
    AppController::ResetToDefaults();
    AppController::mode = AppController::kQuickPlay;
    AppController::overs = 2;
    Input::SetScreenSize(1280, 720);
    MatchSceneRig::Options o;
    o.computerBothSides = o.autopilot = true;
    o.characters = false;
    MatchSceneRig::Install(o);
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    runner.Step(1);
}

// Plays to the third delivery's outcome, taps there when asked (and once while its ball is in
// play, which must change nothing), then counts the frames until the next delivery is asked for.
Gap PlayToTheThirdBall(bool tap) {
    Gap gap;
    Engine engine;
    HeadlessRunner runner(engine, 1.0 / 60);
    StartMatch(runner);
    int finished = 0, released = 0, asked = 0;
    auto f = DeliveryEvents::OnBallFinished.Add([&](BallData&) { ++finished; });
    auto r = DeliveryEvents::OnThrowBall.Add([&] { ++released; });
    auto n = DeliveryEvents::OnNewBall.Add([&] { ++asked; });
    // A spot on the field with no control on it.
    const Vec2 field{640, 420};
    while (released < 3 && Time::time < 600) runner.Step(1);
    runner.Step(6);
    Input::InjectTap(field.x, field.y);
    runner.Step(1);
    gap.tapDuringPlayChangedPace = Time::timeScale != 1;
    while (finished < 3 && Time::time < 600) runner.Step(1);
    EXPECT_EQ(finished, 3);
    const int askedBefore = asked;
    if (tap) {
        Input::InjectTap(field.x, field.y);
    }
    while (asked == askedBefore && Time::time < 600) {
        runner.Step(1);
        ++gap.frames;
    }
    runner.Step(2);
    gap.scaleAfter = Time::timeScale;
    DeliveryEvents::OnBallFinished.Remove(f);
    DeliveryEvents::OnThrowBall.Remove(r);
    DeliveryEvents::OnNewBall.Remove(n);
    KeyValueStore::SetMain(nullptr);
    GameClock::Reset();
    return gap;
}

} // namespace

// Untapped, the wait between the outcome and the next delivery plays in full (2.5 to 3 s and the
// fade, some 250 frames); tapped, it plays several times faster, and the next delivery comes at
// the normal pace. A tap while the ball is still in play changes nothing.
TEST(ShowSkipper, ATapOnceTheOutcomeIsDecidedSkipsToTheNextDelivery) {
    Log::SetConsoleEnabled(false);
    const Gap untapped = PlayToTheThirdBall(false);
    const Gap tapped = PlayToTheThirdBall(true);
    Log::SetConsoleEnabled(true);
    EXPECT_GT(untapped.frames, 200);
    EXPECT_LT(tapped.frames, untapped.frames / 4) << "untapped " << untapped.frames;
    EXPECT_EQ(tapped.scaleAfter, 1.0f);
    EXPECT_EQ(untapped.scaleAfter, 1.0f);
    EXPECT_FALSE(tapped.tapDuringPlayChangedPace);
}

// The clock's holds and the fast pace: a box still stops the game while skipping, and closing it
// goes back to the skipping pace, not to the normal one, until the skip ends.
TEST(ShowSkipper, ABoxStillStopsTheGameWhileSkipping) {
    GameClock::Reset();
    GameClock::FastForward(8);
    EXPECT_EQ(Time::timeScale, 8.0f);
    GameClock::Hold(kScorecardClockOwner);
    EXPECT_EQ(Time::timeScale, 0.0f);
    GameClock::Release(kScorecardClockOwner);
    EXPECT_EQ(Time::timeScale, 8.0f);
    GameClock::EndFastForward();
    EXPECT_EQ(Time::timeScale, 1.0f);
    GameClock::FastForward(8);
    GameClock::Reset();
    EXPECT_EQ(Time::timeScale, 1.0f) << "a new scene starts at the normal pace";
}

// A ball off the batsman's body, not the bat, can bring no run: a tap skips the fielders' chase
// and return straight away, and play comes back at the normal pace for the next delivery.
TEST(ShowSkipper, ATapSkipsTheChaseOfABallOffThePad) {
    Log::SetConsoleEnabled(false);
    {
        Engine engine;
        HeadlessRunner runner(engine, 1.0 / 60);
        StartMatch(runner);
        int released = 0, asked = 0;
        auto r = DeliveryEvents::OnThrowBall.Add([&] { ++released; });
        auto n = DeliveryEvents::OnNewBall.Add([&] { ++asked; });
        while (released < 2 && Time::time < 600) runner.Step(1);
        runner.Step(3);
        Ball* ball = Ball::InPlay();
        ASSERT_NE(ball, nullptr);
        ShowSkipper* skipper = MatchSceneRig::Current().flow->gameObject()->GetComponent<ShowSkipper>();
        ASSERT_NE(skipper, nullptr);
        EXPECT_FALSE(skipper->skippable()) << "a ball in play is play";
        ball->_balldata.hitByPlayer = true;  // as the pad's contact records it
        EXPECT_TRUE(skipper->skippable());
        Input::InjectTap(640, 420);
        runner.Step(2);
        EXPECT_TRUE(skipper->skipping());
        EXPECT_GT(Time::timeScale, 1.0f);
        const int askedBefore = asked;
        while (asked == askedBefore && Time::time < 600) runner.Step(1);
        runner.Step(1);
        EXPECT_FALSE(skipper->skipping());
        EXPECT_EQ(Time::timeScale, 1.0f);
        DeliveryEvents::OnThrowBall.Remove(r);
        DeliveryEvents::OnNewBall.Remove(n);
        KeyValueStore::SetMain(nullptr);
        GameClock::Reset();
    }
    Log::SetConsoleEnabled(true);
}
