// Trigger volumes: enter and exit exactly once per crossing at any speed, volumes moved by their
// transform, and the exit rule for colliders that leave the world while inside.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/core/Random.h"

using namespace phystest;

namespace {

struct CrossingCase {
    const char* name;
    float speed;
};

class TriggerCrossing : public ::testing::TestWithParam<CrossingCase> {};

// A 10 cm trigger cube crossed by the ball along random lines through it.
TEST_P(TriggerCrossing, OneEnterAndOneExitPerCrossing) {
    World w;
    // A fixed seed gives the same sequence of lines on each run, so a failing crossing can be
    // repeated.
    Random::Seed(7);
    GameObject* volume = Box("Volume", {0, 1, 0}, {0.1f, 0.1f, 0.1f}, true);
    auto* volumeProbe = volume->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {-2, 1, 0});
    ball->tag = "Ball";
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    int wrong = 0;
    const int crossings = 200;
    for (int i = 0; i < crossings; ++i) {
        float yaw = Random::Range(-30.0f, 30.0f) * math::kDeg2Rad;
        float pitch = Random::Range(-30.0f, 30.0f) * math::kDeg2Rad;
        // This vector has length 1, so lead and speed below are true distances along the line.
        // Both angles stay within 30 degrees, which keeps the ball heading towards +x.
        Vec3 d(std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw));
        // The aim point is at most 4 cm off centre in y and z while the cube reaches 5 cm, so the
        // line of the ball's centre really passes through the cube.
        Vec3 through = Vec3(0, 1, 0) + Vec3(0, Random::Range(-0.04f, 0.04f), Random::Range(-0.04f, 0.04f));
        // The random part, up to one step of travel, varies where within a step the ball meets the
        // cube. The fixed 0.3 m keeps the start clear of it.
        float lead = 0.3f + GetParam().speed * Time::fixedDeltaTime * Random::Range(0.0f, 1.0f);
        // The same ball is reused, so this jumps it from the far side back to the near side. If
        // the jump counted as motion through the cube, it would show as an extra enter and exit.
        rb->SetPosition(through - d * lead);
        rb->SetVelocity(d * GetParam().speed);
        // Emptied for each crossing, so the counts below belong to this one alone.
        volumeProbe->enters.clear();
        volumeProbe->exits.clear();
        ballProbe->enters.clear();
        ballProbe->exits.clear();
        float travel = 2 * lead;
        int steps = int(std::ceil(travel / (GetParam().speed * Time::fixedDeltaTime))) + 3;
        w.Step(steps);
        // Each side must hear exactly one enter and one exit; a missing report and a doubled one
        // both make the crossing wrong.
        if (volumeProbe->Enters("Ball") != 1 || volumeProbe->Exits("Ball") != 1 || ballProbe->Enters("Volume") != 1 ||
            ballProbe->Exits("Volume") != 1)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << crossings << " crossings";
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerCrossing,
                         ::testing::Values(CrossingCase{"walking", 1.0f}, CrossingCase{"slow", 5.0f},
                                           CrossingCase{"fast", 45.0f},
                                           CrossingCase{"bat_hit_impulse_on_a_light_ball", 120.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger moved by writes to its transform reaches a ball resting on the ground.
struct SweptCase {
    const char* name;
    bool kinematicBody;  // the volume carries a kinematic rigid body; otherwise none at all
    float stepLength;    // metres per step
    int steps;
    int enters, exits;
};

class MovedTrigger : public ::testing::TestWithParam<SweptCase> {};

TEST_P(MovedTrigger, ReportsTheRestingBall) {
    const SweptCase& c = GetParam();
    World w;
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 0.036f, 0});
    w.Step(30);  // settled
    // The box is 0.1 high and centred at 0.05, so it slides along the ground at the ball's height.
    GameObject* bat = Box("Bat", {-1, 0.05f, 0}, {0.05f, 0.1f, 0.1f}, true);
    if (c.kinematicBody) bat->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* probe = bat->AddComponent<ContactProbe>();
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    // One step at the start pose, so the physics has seen the bat there before its first move.
    w.Step();
    for (int i = 0; i < c.steps; ++i) {
        bat->transform().SetPosition(bat->transform().position() + Vec3(c.stepLength, 0, 0));
        w.Step();
    }
    // Two steps without movement give a late exit time to arrive and would expose a repeated
    // enter.
    w.Step(2);
    EXPECT_EQ(probe->Enters("Ball"), c.enters);
    EXPECT_EQ(probe->Exits("Ball"), c.exits);
    EXPECT_EQ(ballProbe->Enters("Bat"), c.enters);
    EXPECT_NEAR(ball->transform().position().x, 0, 1e-4f) << "a trigger does not push";
}

// In the one-step swing the bat goes from x = -1 to 1 and touches the ball at neither end. In two
// steps it stops at -0.1, where its face at -0.075 is still 3.9 cm short of the ball, and passes
// through in the second move. Four moves of 0.25 end at 0, on the ball, so no exit is due.
INSTANTIATE_TEST_SUITE_P(
    Moves, MovedTrigger,
    ::testing::Values(SweptCase{"kinematic_stops_on_the_ball", true, 0.25f, 4, 1, 0},
                      SweptCase{"kinematic_swings_through_in_one_step", true, 2.0f, 1, 1, 1},
                      SweptCase{"kinematic_swings_through_in_two_steps", true, 0.9f, 2, 1, 1},
                      SweptCase{"bodiless_swings_through_in_one_step", false, 2.0f, 1, 1, 1},
                      SweptCase{"bodiless_slides_slowly_across", false, 0.01f, 200, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A bat swung across the line of a fast ball: they meet part-way through a step, where neither is
// at its start or end pose.
class BatAcrossTheBall : public ::testing::TestWithParam<float> {};

TEST_P(BatAcrossTheBall, MeetsItMidStep) {
    World w;
    const float dt = Time::fixedDeltaTime;
    const float ballSpeed = 40, batSpeed = 60;
    // With 0.5 they meet halfway through the ninth step: that step takes the bat from 30 dt before
    // the origin to 30 dt past it, and the ball from 20 dt before to 20 dt past.
    const float meet = (8 + GetParam()) * dt;  // when both reach the origin
    GameObject* bat = Box("Bat", {-batSpeed * meet, 1, 0}, {0.06f, 0.6f, 0.02f}, true);
    bat->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* probe = bat->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {0, 1, -ballSpeed * meet});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, ballSpeed});
    for (int i = 1; i <= 20; ++i) {
        // Worked out from i instead of added up step by step, so rounding does not build up and
        // shift the meeting. Twenty steps leave more than eleven after it for the exit.
        bat->transform().SetPosition({-batSpeed * meet + batSpeed * dt * i, 1, 0});
        w.Step();
    }
    EXPECT_EQ(probe->Enters("Ball"), 1);
    EXPECT_EQ(probe->Exits("Ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(PhaseInStep, BatAcrossTheBall, ::testing::Values(0.0f, 0.25f, 0.5f, 0.75f));

// A collider moved by animation, with no body, against a static volume (a batsman's "Player"
// collider and the in-line volume).
TEST(Triggers, AnimatedColliderWithoutBodyEntersAndLeavesAStaticVolume) {
    World w;
    // The volume spans x = -0.5 to 0.5. With its 0.2 radius the capsule touches it from about -0.7
    // to 0.7, well inside its walk from -2 to 2.
    GameObject* volume = Box("InLine", {0, 1, 0}, {1, 2, 1}, true);
    auto* probe = volume->AddComponent<ContactProbe>();
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1.8f;
    player->transform().SetPosition({-2, 0.9f, 0});
    std::string seenTag;
    // Reads the tag through the collider handed to the callback, which shows that the volume is
    // told who entered.
    probe->onEnter = [&](Collider& other) { seenTag = other.gameObject()->tag; };
    for (int i = 0; i < 40; ++i) {
        player->transform().SetPosition(player->transform().position() + Vec3(0.1f, 0, 0));
        w.Step();
    }
    EXPECT_EQ(probe->Enters("Player"), 1);
    EXPECT_EQ(probe->Exits("Player"), 1);
    EXPECT_EQ(seenTag, "Player");
}

// The exit rule: a collider inside a volume that leaves the world reports exit once, on both
// sides that can still hear it; coming back reports a new enter.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject* ball, GameObject* holder, GameObject* volume)> leave;
    // When set, it must undo what leave did, so that the ball is inside the volume again.
    std::function<void(GameObject* ball, GameObject* holder, GameObject* volume)> comeBack;  // null: gone for good
};

class LeavingTheVolume : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheVolume, ReportsExitOnce) {
    World w;
    GameObject* volume = Box("Volume", {0, 1, 0}, {1, 1, 1}, true);
    auto* probe = volume->AddComponent<ContactProbe>();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* ball = Ball("Ball", {0, 1, 0});
    // The parent lets one case hide the ball indirectly, without touching the ball itself.
    ball->transform().SetParent(&holder->transform());
    // Kinematic, so gravity does not carry the ball out and the exit can come only from the leave
    // action.
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step(3);
    ASSERT_EQ(probe->Enters("Ball"), 1);
    GetParam().leave(ball, holder, volume);
    // No step runs between leave and this check, so an exit that waited for the next step would
    // fail here.
    EXPECT_EQ(probe->Exits("Ball"), 1) << "reported inside the call that took the collider away";
    w.Step(3);
    EXPECT_EQ(probe->Exits("Ball"), 1);
    EXPECT_EQ(probe->Enters("Ball"), 1);
    if (GetParam().comeBack) {
        GetParam().comeBack(ball, holder, volume);
        w.Step(3);
        // The return counts as a fresh enter, while the exit count stays at one.
        EXPECT_EQ(probe->Enters("Ball"), 2);
        EXPECT_EQ(probe->Exits("Ball"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheVolume,
    ::testing::Values(
        LeaveCase{"collider_disabled", [](GameObject* b, GameObject*, GameObject*) { b->GetComponent<SphereCollider>()->SetEnabled(false); },
                  [](GameObject* b, GameObject*, GameObject*) { b->GetComponent<SphereCollider>()->SetEnabled(true); }},
        LeaveCase{"object_hidden", [](GameObject* b, GameObject*, GameObject*) { b->SetActive(false); },
                  [](GameObject* b, GameObject*, GameObject*) { b->SetActive(true); }},
        LeaveCase{"parent_hidden", [](GameObject*, GameObject* h, GameObject*) { h->SetActive(false); },
                  [](GameObject*, GameObject* h, GameObject*) { h->SetActive(true); }},
        LeaveCase{"object_destroyed",
                  [](GameObject* b, GameObject*, GameObject*) {
                      Destroy(b);
                      // Runs the pending destruction at once, because the exit is expected by the
                      // time leave returns.
                      Engine::Get().ProcessDestroys();
                  },
                  nullptr},
        LeaveCase{"collider_component_destroyed",
                  [](GameObject* b, GameObject*, GameObject*) {
                      // Only the collider goes; the ball object and its Rigidbody live on, and the
                      // volume must still report the exit.
                      Destroy(b->GetComponent<SphereCollider>());
                      Engine::Get().ProcessDestroys();
                  },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, DisablingTheVolumeTellsTheObjectsInside) {
    World w;
    GameObject* volume = Box("Volume", {0, 1, 0}, {1, 1, 1}, true);
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    w.Step(2);
    ASSERT_EQ(ballProbe->Enters("Volume"), 1);
    // Here the volume itself is switched off, so it is the ball inside that must hear the exit,
    // again before another step runs.
    volume->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ballProbe->Exits("Volume"), 1);
    w.Step(2);
    EXPECT_EQ(ballProbe->Exits("Volume"), 1);
}

TEST(Triggers, DisabledComponentsHearNothing) {
    World w;
    GameObject* volume = Box("Volume", {0, 1, 0}, {1, 1, 1}, true);
    auto* deaf = volume->AddComponent<ContactProbe>();
    // A second probe on the same object shows that the event did happen, so the silence of the
    // disabled one means something.
    auto* listening = volume->AddComponent<ContactProbe>();
    deaf->SetEnabled(false);
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    w.Step(2);
    EXPECT_EQ(listening->Enters("Ball"), 1);
    EXPECT_TRUE(deaf->enters.empty());
}

// Counts exits heard by any instance, so it can be read after the engine is gone.
struct ExitCounter : Component {
    // Static, so the count outlives the components and the engine; the test must set it to zero
    // before use.
    static inline int exits = 0;
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST(Triggers, TearingTheSceneDownReportsNoExits) {
    ExitCounter::exits = 0;
    {
        // The inner scope destroys the world at its closing brace, while the ball is still inside
        // the volume.
        World w;
        GameObject* volume = Box("Volume", {0, 1, 0}, {1, 1, 1}, true);
        volume->AddComponent<ExitCounter>();
        GameObject* ball = Ball("Ball", {0, 1, 0});
        ball->AddComponent<ExitCounter>();
        ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        w.Step(3);
    }
    EXPECT_EQ(ExitCounter::exits, 0);
}

} // namespace
