// The camera manager's priorities and blends on a headless engine.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/delivery/Ball.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/PresentationRig.h"

namespace {

using engine::GameObject;
using engine::VirtualCamera;
using Shot = CameraManager::Shot;
using Blend = CameraManager::Blend;

// Drives the camera manager through whole frames and checks which virtual camera ends up live.
// SetUp builds the presentation rig around a main camera and a wicket object, then runs one frame,
// so tests start from a settled bowling view. From there they change the ball's flags or call
// Request and Release, step the runner so the change takes hold, and compare Live with the
// expected camera. Requests are tracked by handle: 0 means refused, and a length of 0 seconds
// means held until released.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        camera_ = GameObject::Create("Main Camera");
        wicket_ = GameObject::Create("Wickets");
        PresentationRig::Inputs in;
        in.mainCamera = camera_;
        in.wicket = wicket_;
        rig_ = PresentationRig::Build(in);
        cm_ = rig_.cameras.Get();
        runner_.Step(1);
    }
    // Asks the engine's camera system rather than the manager, so the tests see the outcome of the
    // priorities and not the manager's own bookkeeping.
    VirtualCamera* Live() { return engine::Engine::Get().System<engine::CameraRigSystem>().LiveCamera(); }
    VirtualCamera* ShotCam(Shot s) { return cm_->shots[static_cast<int>(s)].Get(); }

    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
    GameObject* camera_ = nullptr;
    GameObject* wicket_ = nullptr;
    PresentationRig::Refs rig_;
    CameraManager* cm_ = nullptr;
};

TEST_F(CameraFixture, BowlingViewUntilTheBallLeavesTheBatThenFollowsItUntilTheDeliveryEnds) {
    EXPECT_EQ(Live(), cm_->bcam.Get());
    GameObject* ballObject = GameObject::Create("Ball");
    Ball* ball = ballObject->AddComponent<Ball>();
    // The ball in play is published through this static pointer; adding the component is not
    // relied on to set it.
    Ball::_ball = ball;
    runner_.Step(2);
    EXPECT_EQ(Live(), cm_->bcam.Get());  // bowled, not hit: still the bowling view
    ball->_balldata.hitbyBat = true;
    runner_.Step(1);
    EXPECT_EQ(Live(), cm_->vcam.Get());
    EXPECT_EQ(cm_->vcam->lookAt.Get(), ballObject);
    // hitbyBat stays true, so the finished flag has to win over it for the bowling view to return.
    ball->_balldata.ballFinished = true;
    runner_.Step(1);
    EXPECT_EQ(Live(), cm_->bcam.Get());
    EXPECT_EQ(cm_->_followRef.Get(), wicket_);
    // The static outlives this test's engine, so it is cleared to keep a later test from meeting a
    // destroyed ball.
    Ball::_ball = nullptr;
}

TEST_F(CameraFixture, OverlappingRequestsHoldTheShotUntilTheLastEndsAndHigherPrioritiesWin) {
    const int first = cm_->Request(Shot::UmpireCloseUp, 3.0f, Blend::Cut);
    runner_.RunFor(1.0);
    const int second = cm_->Request(Shot::UmpireCloseUp, 3.0f, Blend::Cut);  // a milestone on top of a four
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // The first request runs from 0 to 3 seconds and the second from 1 to 4. This brings the clock
    // to 3.5, where one is left.
    runner_.RunFor(2.5);  // the first one is over, the second still has half a second
    EXPECT_EQ(Live(), ShotCam(Shot::UmpireCloseUp));
    EXPECT_EQ(cm_->ActiveRequests(Shot::UmpireCloseUp), 1);
    // The toss outranks the close-up while both are held; releasing it gives the close-up back.
    const int toss = cm_->Request(Shot::Toss, 0.0f, Blend::Cut);
    runner_.Step(1);
    EXPECT_EQ(Live(), ShotCam(Shot::Toss));
    cm_->Release(toss);
    runner_.Step(1);
    EXPECT_EQ(Live(), ShotCam(Shot::UmpireCloseUp));
    // From about 3.5 seconds this passes the second request's end at 4, so nothing holds the
    // close-up any more.
    runner_.RunFor(0.6);
    EXPECT_EQ(cm_->ActiveRequests(Shot::UmpireCloseUp), 0);
    EXPECT_EQ(Live(), cm_->bcam.Get());
    cm_->Release(toss);  // already gone: nothing happens
    cm_->Release(12345);
    EXPECT_EQ(Live(), cm_->bcam.Get());
}

// A timed shot running out ends only itself: a shot held until released (the run view while
// the batsmen run, a panel's close-up) is still there when it is over, and goes when released.
TEST_F(CameraFixture, ATimedShotEndingLeavesTheHeldShotsInPlace) {
    struct Case {
        Shot held, timed;
    };
    // The first and last rows swap the same two shots, so the result cannot hinge on which of them
    // is the timed one.
    const Case cases[] = {{Shot::RunView, Shot::UmpireCloseUp},
                          {Shot::Intro, Shot::UmpireCloseUp},
                          {Shot::RunView, Shot::BowlerEnd},
                          {Shot::Toss, Shot::UmpireCloseUp},
                          {Shot::UmpireCloseUp, Shot::RunView}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.held)) + " held, " + std::to_string(static_cast<int>(c.timed)) + " timed");
        const int held = cm_->Request(c.held, 0.0f, Blend::Cut);
        ASSERT_NE(held, 0);
        runner_.Step(1);
        ASSERT_EQ(Live(), ShotCam(c.held));
        ASSERT_NE(cm_->Request(c.timed, 1.0f, Blend::Cut), 0);
        // Half a second past the timed shot's end. Which camera is live while both run is not
        // checked, so the rows don't depend on the order of priorities.
        runner_.RunFor(1.5);
        EXPECT_EQ(cm_->ActiveRequests(c.timed), 0);
        EXPECT_EQ(cm_->ActiveRequests(c.held), 1) << "the held shot went with the timed one";
        EXPECT_EQ(Live(), ShotCam(c.held));
        // Released inside the loop, so the next row starts again from the bowling view.
        cm_->Release(held);
        runner_.Step(1);
        EXPECT_EQ(cm_->ActiveRequests(c.held), 0);
        EXPECT_EQ(Live(), cm_->bcam.Get());
    }
}

TEST_F(CameraFixture, CutJumpsAtOnceAndEaseBlendsOverItsLength) {
    auto* brain = camera_->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    struct Case {
        Blend blend;
        bool blendingAfterOneFrame;
    } cases[] = {{Blend::Cut, false}, {Blend::Ease, true}};
    for (const Case& c : cases) {
        const int h = cm_->Request(Shot::RunView, 0.0f, c.blend);
        // One frame is enough for the live camera to switch in both cases; the blend only affects
        // how the main camera gets there.
        runner_.Step(1);
        EXPECT_EQ(Live(), ShotCam(Shot::RunView));
        EXPECT_EQ(brain->IsBlending(), c.blendingAfterOneFrame);
        // After a cut the main camera already sits on the shot's position. During an ease it must
        // still be more than 0.5 units away.
        if (c.blend == Blend::Cut)
            EXPECT_NEAR(glm::distance(camera_->transform().position(), ShotCam(Shot::RunView)->transform().position()), 0.0f, 1e-4f);
        else
            EXPECT_GT(glm::distance(camera_->transform().position(), ShotCam(Shot::RunView)->transform().position()), 0.5f);
        // The margin of 0.1 seconds carries the run past the end of the blend, and a cut simply
        // stays where it is.
        runner_.RunFor(cm_->settings.easeSeconds + 0.1);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_NEAR(glm::distance(camera_->transform().position(), ShotCam(Shot::RunView)->transform().position()), 0.0f, 1e-3f);
        cm_->Release(h);
        // Gives the way back time to finish too, so the ease case begins from a resting camera.
        runner_.RunFor(cm_->settings.easeSeconds + 0.1);
        EXPECT_EQ(Live(), cm_->bcam.Get());
    }
}

TEST_F(CameraFixture, AShotWithoutACameraIsRefusedWithAnErrorLine) {
    // Empties the slot the request will look up, while the rest of the rig stays intact.
    cm_->shots[static_cast<int>(Shot::Toss)] = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(cm_->Request(Shot::Toss, 2.0f, Blend::Cut), 0);
    // Exactly one line: the refusal is reported once, and the bowling view carries on below.
    ASSERT_EQ(log.Errors().size(), 1u);
    runner_.Step(1);
    EXPECT_EQ(Live(), cm_->bcam.Get());
}

} // namespace

namespace {

// Stands outside the fixture because SetUp there already runs a frame, and this test is about the
// very first one.
TEST(CameraManagerStart, AShotAskedForWhileTheSceneIsBuiltIsLiveFromTheFirstFrame) {
    engine::Engine e;
    engine::HeadlessRunner runner{e};
    e.BeginConstruction();
    PresentationRig::Inputs in;
    in.mainCamera = engine::GameObject::Create("Main Camera");
    in.wicket = engine::GameObject::Create("Wickets");
    const PresentationRig::Refs rig = PresentationRig::Build(in);
    // Made between BeginConstruction and EndConstruction, before any frame has run. The zero
    // length keeps the request in force until the first frame, when it must beat the default
    // bowling view.
    rig.cameras->Request(CameraManager::Shot::Intro, 0.0f, CameraManager::Blend::Cut);
    e.EndConstruction();
    runner.Step(1);
    EXPECT_EQ(e.System<engine::CameraRigSystem>().LiveCamera(),
              rig.cameras->shots[static_cast<int>(CameraManager::Shot::Intro)].Get());
}

} // namespace
