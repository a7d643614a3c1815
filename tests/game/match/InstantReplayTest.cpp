// The replay of a wicket or a boundary in the played match: it shows the delivery again from its
// own camera on the held clock, ends on a tap or by itself, and leaves the match exactly where it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/Input.h"
#include "engine/render/CharacterRig.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"
#include "game/match/MatchPresentation.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/InstantReplay.h"
#include "game/presentation/WinTeamShow.h"
#include "game/scoring/GameClock.h"

using namespace engine;
using Kind = DeliveryEvents::cricketeventType;

namespace {

// The real match scene with its figures, the computer on both sides and the autopilot pressing
// the flow's controls, as the game builds it.
class InstantReplayTest : public ::testing::Test {
protected:
    void Build(bool replays) {
        Log::SetConsoleEnabled(false);
        Random::Seed(11);
        Time::timeScale = 1;
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::T1 = 0;
        AppController::T2 = 1;
        AppController::overs = 2;
        MatchState::ResetStatics();
        GameClock::Reset();
        WinTeamShow::ShowEndBox = true;
        MatchSceneRig::Options o;
        o.computerBothSides = true;
        o.autopilot = true;
        o.instantReplay = replays;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
    }
    void TearDown() override {
        SceneManager::Unregister(MatchScene::kBuildIndex);
        MatchScene::battingBuilder = MatchScene::fieldingBuilder = MatchScene::flowBuilder = nullptr;
        KeyValueStore::SetMain(nullptr);
        Log::SetConsoleEnabled(true);
    }
    InstantReplay* Replay() { return MatchPresentation::Current().replay.Get(); }
    VirtualCamera* LiveShot() {
        CameraBrain* brain = CameraManager::instance ? CameraManager::instance->brain.Get() : nullptr;
        return brain ? brain->ActiveVirtualCamera() : nullptr;
    }
    // Steps until a replay starts (true) or `seconds` of real time pass.
    bool RunUntilAReplay(double seconds) {
        const double until = Time::unscaledTime + seconds;
        while (Time::unscaledTime < until) {
            runner.Step(1);
            if (Replay() && Replay()->Playing()) return true;
        }
        return false;
    }

    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60.0};
};

TEST_F(InstantReplayTest, AWicketOrBoundaryIsReplayedOnTheHeldClockFromItsOwnCamera) {
    Build(true);
    ASSERT_NE(Replay(), nullptr);
    ASSERT_TRUE(RunUntilAReplay(1500)) << "no wicket or boundary came in the match";
    const double gameTime = Time::time;
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(GameClock::HeldBy("instant replay"));
    ASSERT_TRUE(Replay()->label);
    EXPECT_TRUE(Replay()->label->activeInHierarchy());
    runner.Step(2);
    EXPECT_EQ(LiveShot(), Replay()->camera.Get());
    // The figures are posed from the recording while it plays, and the recorded ball flies.
    int posed = 0;
    for (auto& o : engine.activeScene().objects())
        if (auto* rig = o->GetComponent<CharacterRig>(); rig && rig->poseSource) ++posed;
    EXPECT_GT(posed, 5);
    const Vec3 ballBefore = Replay()->ballStandIn->transform().position();
    runner.RunFor(0.5);
    EXPECT_TRUE(Replay()->Playing());
    EXPECT_NE(Replay()->ballStandIn->transform().position(), ballBefore);
    EXPECT_EQ(Time::time, gameTime) << "the game ran on under the replay";

    // It ends by itself within 4 s of its start (a longer one kept the match waiting after every
    // boundary), everything back on its own animator, the clock running again.
    runner.RunFor(4.0 - 0.5 + 2 * runner.frameSeconds());
    EXPECT_FALSE(Replay()->Playing());
    EXPECT_FALSE(GameClock::Held());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Replay()->label->activeInHierarchy());
    EXPECT_NE(LiveShot(), Replay()->camera.Get());
    for (auto& o : engine.activeScene().objects())
        if (auto* rig = o->GetComponent<CharacterRig>()) EXPECT_FALSE(rig->poseSource) << o->name;
}

TEST_F(InstantReplayTest, ATapEndsTheReplayAtOnce) {
    Build(true);
    ASSERT_TRUE(RunUntilAReplay(1500)) << "no wicket or boundary came in the match";
    runner.Step(3);
    Input::InjectTap(640, 360);
    runner.Step(2);
    EXPECT_FALSE(Replay()->Playing());
    EXPECT_FALSE(GameClock::Held());
    EXPECT_NE(LiveShot(), Replay()->camera.Get());
}

// A replay puts back everything it moved, however it ends: every figure and the stumps stand
// exactly where they stood when it began, so the match goes on from there. One left where the replay had
// it would send the next balls elsewhere.
TEST_F(InstantReplayTest, AReplayPutsBackEverythingItMoved) {
    Build(true);
    InstantReplay* replay = Replay();
    ASSERT_NE(replay, nullptr);
    // A delivery well under way: the ball bowled and a second and a half of it recorded.
    double releasedAt = -1;
    auto release = DeliveryEvents::OnThrowBall.Add([&] { releasedAt = Time::time; });
    ASSERT_TRUE(runner.RunUntil([&] { return releasedAt >= 0 && Time::time > releasedAt + 1.5; }, 600));
    DeliveryEvents::OnThrowBall.Remove(release);

    struct Stood {
        Ref<GameObject> object;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Stood> before;
    for (auto& o : replay->tracked)
        if (GameObject* g = o.Get()) before.push_back({o, g->transform().position(), g->transform().rotation()});
    ASSERT_GT(before.size(), 20u);
    ASSERT_TRUE(replay->Play());
    runner.RunFor(1.0);
    ASSERT_TRUE(replay->Playing());
    int moved = 0;
    for (const Stood& s : before)
        if (s.object->transform().position() != s.position) ++moved;
    EXPECT_GE(moved, 2) << "the replay shows the figures where they were";

    // Ended half way, by a tap, where the figures are furthest from where they stood.
    Input::InjectTap(640, 360);
    ASSERT_TRUE(runner.RunUntil([&] { return !replay->Playing(); }, 1));
    for (const Stood& s : before) {
        EXPECT_EQ(s.object->transform().position(), s.position) << s.object->name;
        EXPECT_EQ(s.object->transform().rotation(), s.rotation) << s.object->name;
    }
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
