/*
 * Checks which virtual camera is live and how the brain moves its output from one shot to the
 * next. Tests create shots with a priority and position, change them, run frames, then read the
 * live camera or the brain's output pose. Priority decides first and the latest activation breaks
 * ties; the brain then cuts or blends to the winner. A frame must run between making the first
 * shot and adding the second, because the first shot is cut to and a blend needs a pose to start
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    }
    // Places the object before adding the camera, and sets the priority after. Cameras are
    // therefore activated in call order, which the tie cases rely on.
    VirtualCamera* Shot(const std::string& name, int priority, Vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* v = g->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vec3 Out() const { return brain->OutputPose().position; }

    Engine engine;
    HeadlessRunner run{engine};
    // Reassigned by the blend style table, where each case builds a brain in its own engine.
    CameraBrain* brain = nullptr;
};

// Which shot is live after a sequence of changes.
struct LiveCase {
    const char* label;
    std::vector<int> priorities;  // cameras "0", "1", ... created in this order
    std::vector<std::string> actions;  // "off N", "on N", "hide N", "show N", "prio N P", "kill N"
    int expected;  // index of the live camera, -1 for none
};

TEST_F(CameraRig, LiveCameraSelectionTable) {
    const LiveCase cases[] = {
        {"highest priority wins", {20, 23, 24}, {}, 2},
        {"disabled ones do not count", {20, 23, 24}, {"off 2"}, 1},
        {"hidden ones do not count", {20, 23, 24}, {"hide 2", "hide 1"}, 0},
        {"tie: the most recently activated", {10, 10}, {}, 1},
        {"tie: re-enabling makes it the most recent", {10, 10}, {"off 0", "on 0"}, 0},
        {"tie: showing again makes it the most recent", {10, 10}, {"hide 0", "show 0"}, 0},
        {"priority raised at run time", {0, 50}, {"prio 0 60"}, 0},
        {"toss: coin cam 0 -> 50 -> 0", {10, 0}, {"prio 1 50", "prio 1 0"}, 0},
        {"destroyed camera is gone", {10, 20}, {"kill 1"}, 0},
        {"none live", {10}, {"off 0"}, -1},
    };
    for (const auto& c : cases) {
        // A separate engine keeps the cameras of earlier cases out of the contest. Frames go
        // through e, since the fixture's runner drives the other engine.
        Engine e;
        std::vector<VirtualCamera*> cams;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            cams.push_back(Shot(std::to_string(i), c.priorities[i], {float(i), 0, 0}));
        for (const auto& a : c.actions) {
            // %7s leaves room for the terminator. "prio 0 60" gives verb prio, n = 0, p = 60,
            // while "off 2" leaves p at 0.
            char verb[8] = {};
            int n = 0, p = 0;
            std::sscanf(a.c_str(), "%7s %d %d", verb, &n, &p);
            std::string v = verb;
            if (v == "off") cams[n]->SetEnabled(false);
            if (v == "on") cams[n]->SetEnabled(true);
            if (v == "hide") cams[n]->gameObject()->SetActive(false);
            if (v == "show") cams[n]->gameObject()->SetActive(true);
            if (v == "prio") cams[n]->priority = p;
            // The entry in cams is not cleared, so a later action must not name a killed camera.
            if (v == "kill") Destroy(cams[n]->gameObject());
            // A frame after each action lets it take effect by itself; in the toss case the coin
            // camera is live at 50 before it drops back. Cases without actions run no frame, so
            // LiveCamera must answer without one.
            e.Frame(1.0 / 60);
        }
        VirtualCamera* live = CameraRigSystem::Get().LiveCamera();
        // Handled apart because -1 cannot index cams.
        if (c.expected < 0)
            EXPECT_EQ(live, nullptr) << c.label;
        else
            EXPECT_EQ(live, cams[c.expected]) << c.label;
    }
}

TEST_F(CameraRig, FirstShotIsCutToAndTheBrainDrivesItsTransform) {
    Shot("bcam", 10, {0, 5, -10});
    run.Step(1);
    EXPECT_EQ(Out(), Vec3(0, 5, -10));
    EXPECT_EQ(brain->transform().position(), Vec3(0, 5, -10));
    // The default is a 1 s blend, yet one frame reaches the full position: with no earlier shot
    // there is nothing to blend from.
    EXPECT_FALSE(brain->IsBlending());
}

// Blend styles at the quarter, half and end of a 1 s blend from x = 0 to x = 10.
struct BlendCase {
    CameraBlendStyle style;
    // Positions at t = 0.25 and 0.5, ten times the curve. EaseInOut fits 3t^2 - 2t^3: 0.1875 -
    // 0.03125 = 0.15625. EaseIn fits t + t^2 - t^3, fast at first and slowing into the end;
    // EaseOut fits its mirror, 2t^2 - t^3.
    float quarter, half;
};

TEST_F(CameraRig, BlendStylesTable) {
    const BlendCase cases[] = {
        {CameraBlendStyle::Cut, 10, 10},
        {CameraBlendStyle::Linear, 2.5f, 5},
        {CameraBlendStyle::EaseInOut, 1.5625f, 5},
        {CameraBlendStyle::EaseIn, 2.96875f, 6.25f},
        {CameraBlendStyle::EaseOut, 1.09375f, 3.75f},
    };
    for (const auto& c : cases) {
        Engine e;
        // Quarter-second frames land exactly on the sampled points of a 1 s blend.
        HeadlessRunner r(e, 0.25);
        brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        Shot("a", 10, {0, 0, 0});
        // Makes a the live shot first; without this frame b would be the first shot and be cut to.
        r.Step(1);
        brain->defaultBlend = {c.style, 1.0f};
        Shot("b", 20, {10, 0, 0});
        // The frame that discovers b already advances the blend, so x is at the quarter point
        // after one step.
        r.Step(1);
        EXPECT_NEAR(Out().x, c.quarter, 1e-3f) << int(c.style);
        r.Step(1);
        EXPECT_NEAR(Out().x, c.half, 1e-3f) << int(c.style);
        // Two more frames bring the total to 1.0 s, where the blend must report itself finished.
        r.Step(2);
        EXPECT_NEAR(Out().x, 10.0f, 1e-4f) << int(c.style);
        EXPECT_FALSE(brain->IsBlending());
    }
}

// Conformance: a blend follows scaled time unless the brain ignores the time scale.
struct TimeCase {
    const char* label;
    bool ignoreTimeScale;
    float timeScale;
    float expectedX;  // after 0.5 s of frames into a 1 s linear blend from 0 to 10
};

TEST(CameraBrainTime, BlendAgainstTimeScaleTable) {
    const TimeCase cases[] = {
        {"scaled at scale 1", false, 1.0f, 5.0f},
        {"scaled at scale 0 is frozen", false, 0.0f, 0.0f},
        {"ignoring the time scale at scale 0 advances", true, 0.0f, 5.0f},
        {"scaled at half speed", false, 0.5f, 2.5f},
        {"ignoring the time scale at half speed", true, 0.5f, 5.0f},
    };
    for (const auto& c : cases) {
        Engine e;
        HeadlessRunner r(e, 0.05);
        auto* brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
        brain->ignoreTimeScale = c.ignoreTimeScale;
        GameObject::Create("a")->AddComponent<VirtualCamera>();
        r.Step(1);
        // Changed after a is live, so the scale applies to the whole blend towards b.
        Time::timeScale = c.timeScale;
        GameObject* b = GameObject::Create("b");
        b->transform().SetPosition({10, 0, 0});
        b->AddComponent<VirtualCamera>()->priority = 50;
        // Ten frames of 0.05 s. Expected x is 10 * 0.5 * scale, so half speed gives 2.5; ignoring
        // the scale gives 5 in both cases.
        r.RunFor(0.5);
        EXPECT_NEAR(brain->OutputPose().position.x, c.expectedX, 1e-3f) << c.label;
    }
}

TEST_F(CameraRig, InterruptedBlendCarriesOnFromWhereItWas) {
    Shot("a", 10, {0, 0, 0});
    run.Step(1);
    VirtualCamera* b = Shot("b", 20, {10, 0, 0});
    run.RunFor(0.5);
    float mid = Out().x;
    b->SetEnabled(false);  // back to a, half way through
    run.Step(1);
    // From about 5, one 1/60 s frame of a new 1 s blend moves x by roughly 0.08. Starting again
    // from b would show nearly 10, and a cut would show 0.
    EXPECT_NEAR(Out().x, mid, 0.25f);  // no jump
    EXPECT_TRUE(brain->IsBlending());
    run.RunFor(1.0);
    EXPECT_NEAR(Out().x, 0.0f, 1e-4f);
}

TEST_F(CameraRig, StyleSwitchedBetweenCutAndEaseAtRunTime) {
    Shot("Tosscam2", 10, {0, 0, 0});
    VirtualCamera* coin = Shot("CoinCam", 0, {0, 3, 0});
    run.Step(1);
    brain->defaultBlend = {CameraBlendStyle::EaseIn, 1.0f};
    coin->priority = 50;
    run.Step(1);
    EXPECT_TRUE(brain->IsBlending());
    run.RunFor(1.0);
    EXPECT_NEAR(Out().y, 3.0f, 1e-4f);
    // The 1 s duration stays set, so a cut has to ignore it and arrive within one frame.
    brain->defaultBlend.style = CameraBlendStyle::Cut;
    coin->priority = 0;
    run.Step(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Out().y, 0.0f, 1e-6f);
}

TEST_F(CameraRig, FollowAndLookAtTargetsSetAtRunTime) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({4, 1, 20});
    VirtualCamera* vcam = Shot("vcam", 30, {0, 0, 0});
    vcam->follow = ball;
    vcam->lookAt = ball;
    vcam->followOffset = {0, 2, -6};
    vcam->fieldOfView = 40;
    run.Step(1);
    CameraPose p = brain->OutputPose();
    // The ball at (4, 1, 20) plus the offset (0, 2, -6) gives (4, 3, 14).
    EXPECT_NEAR(glm::distance(p.position, Vec3(4, 3, 14)), 0.0f, 1e-4f);
    Vec3 fwd = p.rotation * Vec3(0, 0, 1);
    // Ball minus camera is (0, -2, 6). The dot product of two unit vectors is 1 when they point
    // the same way, with +Z as the camera's forward axis.
    EXPECT_NEAR(glm::dot(fwd, glm::normalize(Vec3(0, -2, 6))), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.fieldOfView, 40.0f);
    ball->transform().SetPosition({-3, 1, 30});
    // A single frame is enough to reach the new spot, so following has no lag here.
    run.Step(1);
    EXPECT_NEAR(glm::distance(brain->OutputPose().position, Vec3(-3, 3, 24)), 0.0f, 1e-4f);
    Destroy(ball);  // target gone: the shot holds where it was
    run.Step(2);
    EXPECT_NEAR(glm::distance(brain->OutputPose().position, Vec3(-3, 3, 24)), 0.0f, 1e-4f);
}

TEST_F(CameraRig, NoLiveCameraHoldsThePoseAndTheNextOneIsBlendedTo) {
    VirtualCamera* a = Shot("a", 10, {1, 0, 0});
    run.Step(1);
    a->gameObject()->SetActive(false);
    run.Step(5);
    EXPECT_EQ(Out(), Vec3(1, 0, 0));
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    Shot("b", 10, {3, 0, 0});
    run.Step(1);
    // The held pose at x = 1 counts as a starting point, so b is blended to and not cut to like a
    // first shot.
    EXPECT_TRUE(brain->IsBlending());
}

} // namespace
