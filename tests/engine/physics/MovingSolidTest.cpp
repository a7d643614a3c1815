// Solid colliders the game moves (a pad, a body, a diving fielder, a solid blade): the ball meets
// them where they are during the step, not only where the step leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "PhysicsTestUtil.h"

using namespace phystest;

namespace {

constexpr float kR = 0.036f;
constexpr float kThickness = 0.02f;  // the blade, along its motion
constexpr int kPhases = 32;          // where in a step the two meet

struct BladeCase {
    const char* name;
    bool kinematicBody;  // else a collider with no body, moved by its transform
    float bladeSpeed;    // towards the ball, m/s
    float ballSpeed;     // towards the blade, m/s
    bool onTheGround = false;  // the ball rests on a floor (it must still be at rest)
};

class MovingBlade : public ::testing::TestWithParam<BladeCase> {};

// Ball and blade head for the same point and reach it at a fraction `phase` into a step. The ball
// must be met once, come back at the speed the contact gives it, and never end up past the blade.
TEST_P(MovingBlade, MeetsTheBallAtEveryPhaseOfTheStep) {
    const BladeCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    const float e = 0.5f;
    int missed = 0, wrongSpeed = 0, wrongSide = 0, wrongEnters = 0;
    for (int phase = 0; phase < kPhases; ++phase) {
        World w;
        const float meet = (6.0f + float(phase) / kPhases) * dt;  // both touch at x = 0 then
        auto material = Bouncy(e, PhysicMaterialCombine::Average, 0.0f);
        const float bladeStart = kThickness / 2 + c.bladeSpeed * meet;
        GameObject* blade = Box("Blade", {bladeStart, 1, 0}, {kThickness, 0.4f, 0.3f});
        blade->GetComponent<Collider>()->material = material;
        if (c.kinematicBody) blade->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* bladeProbe = blade->AddComponent<ContactProbe>();
        if (c.onTheGround) Box("Ground", {0, 0.5f - kR, 0}, {10, 1, 10});
        GameObject* ball = Ball("Ball", {-kR - c.ballSpeed * meet, 1, 0});
        ball->GetComponent<Collider>()->material = material;
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetVelocity({c.ballSpeed, 0, 0});
        auto* probe = ball->AddComponent<ContactProbe>();
        bool behind = true;
        for (int i = 1; i <= 20; ++i) {
            float bladeX = bladeStart - c.bladeSpeed * dt * i;
            blade->transform().SetPosition({bladeX, 1, 0});
            w.Step();
            if (ball->transform().position().x > bladeX - kThickness / 2 - kR + 0.002f) behind = false;
        }
        const float expected = -c.bladeSpeed - e * (c.ballSpeed + c.bladeSpeed);
        const float vx = rb->velocity().x;
        if (probe->Collisions("Blade") == 0) ++missed;
        else if (std::abs(vx - expected) > 0.02f * std::abs(expected)) ++wrongSpeed;
        if (!behind) ++wrongSide;
        if (probe->Collisions("Blade") > 1 || bladeProbe->Collisions("Ball") != probe->Collisions("Blade")) ++wrongEnters;
        if (probe->Collisions("Blade") != 1 || std::abs(vx - expected) > 0.02f * std::abs(expected) || !behind)
            std::printf("  phase %d/32: %d enters, vx %.2f (want %.2f), %s\n", phase, probe->Collisions("Blade"), vx,
                        expected, behind ? "in front" : "past the blade");
    }
    EXPECT_EQ(missed, 0) << "of " << kPhases << " phases";
    EXPECT_EQ(wrongSpeed, 0);
    EXPECT_EQ(wrongSide, 0);
    EXPECT_EQ(wrongEnters, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blades, MovingBlade,
    ::testing::Values(BladeCase{"kinematic_30_against_40", true, 30, 40}, BladeCase{"kinematic_15_against_40", true, 15, 40},
                      BladeCase{"kinematic_12_against_still_ball", true, 12, 0},
                      BladeCase{"kinematic_30_against_still_ball", true, 30, 0},
                      BladeCase{"kinematic_30_against_a_ball_at_rest_on_the_ground", true, 30, 0, true},
                      BladeCase{"bodiless_12_against_a_ball_at_rest_on_the_ground", false, 12, 0, true},
                      BladeCase{"bodiless_30_against_40", false, 30, 40}, BladeCase{"bodiless_15_against_40", false, 15, 40},
                      BladeCase{"bodiless_30_against_still_ball", false, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A fielder's body turned into the ball's path by rotating its parent: met on its way too.
TEST(MovingSolid, ABladeSwungOnAnArmMeetsTheBall) {
    const float dt = Time::fixedDeltaTime;
    int missed = 0;
    for (int phase = 0; phase < kPhases; ++phase) {
        World w;
        GameObject* pivot = GameObject::Create("Shoulder");
        pivot->transform().SetPosition({0, 1, -1});
        GameObject* blade = Box("Blade", Vec3(0), {kThickness, 0.3f, 0.3f});
        blade->transform().SetParent(&pivot->transform(), false);
        blade->transform().SetLocalPosition({0, 0, 1});  // one metre out: at the origin when square
        pivot->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // 30 rad/s at one metre: the blade's face moves at 30 m/s through the ball's line.
        const float omega = 30;
        const float meet = (6.0f + float(phase) / kPhases) * dt;
        auto angleAt = [&](float t) { return (meet - t) * omega; };  // from +x towards the ball
        GameObject* ball = Ball("Ball", {-kR - kThickness / 2 - 20 * meet, 1, 0});
        ball->GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
        auto* probe = ball->AddComponent<ContactProbe>();
        pivot->transform().SetRotation(glm::angleAxis(angleAt(0), Vec3(0, 1, 0)));
        for (int i = 1; i <= 20; ++i) {
            pivot->transform().SetRotation(glm::angleAxis(angleAt(dt * i), Vec3(0, 1, 0)));
            w.Step();
        }
        if (probe->Collisions("Blade") != 1 || ball->transform().position().x > 0) ++missed;
    }
    EXPECT_EQ(missed, 0) << "of " << kPhases << " phases";
}

// A solid the game puts somewhere (a fielder placed for the next ball) is not swung there: the
// ball is not struck by its path, but it still meets the solid where it stands, even when it
// would pass right through it within the step of the put.
struct PutCase {
    const char* name;
    bool kinematicBody;
    float fromX;
    float toX;          // the board's centre after the put; NaN: 1 cm ahead of the ball
    bool inTheWay;
};

class PutSolid : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutSolid, IsMetWhereItStandsOnly) {
    const PutCase& c = GetParam();
    World w;
    GameObject* board = Box("Board", {c.fromX, 1, 5}, {kThickness, 0.6f, 0.6f});
    if (c.kinematicBody) board->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", {-0.5f, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* probe = ball->AddComponent<ContactProbe>();
    w.Step(2);
    rb->SetVelocity({40, 0, 0});
    // Across the ball's line in one step, from beside it to straight ahead of it, or past it.
    board->transform().SetPosition({c.fromX, 1, 0});
    w.Step();
    // Close enough that the ball reaches it within the step of the put.
    const float toX = std::isnan(c.toX) ? ball->transform().position().x + kR + kThickness / 2 + 0.01f : c.toX;
    board->transform().SetPosition({toX, 1, 0});
    w.Step();
    EXPECT_EQ(probe->Collisions("Board"), c.inTheWay ? 1 : 0) << "in the step of the put";
    w.Step(30);
    EXPECT_EQ(probe->Collisions("Board"), c.inTheWay ? 1 : 0);
    if (c.inTheWay) EXPECT_LT(ball->transform().position().x, toX) << "stopped in front of it";
    else EXPECT_GT(ball->transform().position().x, 4.0f) << "flew on";
}

INSTANTIATE_TEST_SUITE_P(Puts, PutSolid,
                         ::testing::Values(PutCase{"kinematic_put_in_the_way", true, 5, NAN, true},
                                           PutCase{"bodiless_put_in_the_way", false, 5, NAN, true},
                                           PutCase{"kinematic_put_through_the_ball", true, 5, -5, false},
                                           PutCase{"bodiless_put_through_the_ball", false, 5, -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pad on an animated child of a kinematic body (a batsman's leg): it strikes a resting ball at
// its own speed, the body's and the animation's together, at every phase of the step, whether
// the body stands still or moves, alone on the body or beside other colliders.
struct ChildPadCase {
    const char* name;
    float bodySpeed;  // the body's own speed towards the ball
    float padSpeed;   // the pad's speed relative to the body
    bool withTorso;   // another collider on the body (its shape is then a compound)
};

class AnimatedChildPad : public ::testing::TestWithParam<ChildPadCase> {};

TEST_P(AnimatedChildPad, StrikesTheBallAtItsOwnSpeed) {
    const ChildPadCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    const float e = 0.5f;
    const float speed = c.bodySpeed + c.padSpeed;
    int wrong = 0;
    for (int phase = 0; phase < kPhases; ++phase) {
        World w;
        const float meet = (6.0f + float(phase) / kPhases) * dt;
        auto material = Bouncy(e, PhysicMaterialCombine::Average, 0.0f);
        GameObject* body = GameObject::Create("Batsman");
        const float bodyStart = 0.6f + c.bodySpeed * meet;
        body->transform().SetPosition({bodyStart, 1, 0});
        if (c.withTorso) {
            auto* torso = body->AddComponent<BoxCollider>();
            torso->size = {0.3f, 0.3f, 0.3f};
            torso->center = {0.3f, 0, 1.5f};
        }
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* pad = Box("Pad", Vec3(0), {kThickness, 0.4f, 0.3f});
        pad->GetComponent<Collider>()->material = material;
        pad->transform().SetParent(&body->transform(), false);
        auto padAt = [&](float t) { return kThickness / 2 + speed * (meet - t); };  // its centre, world x
        auto bodyAt = [&](float t) { return bodyStart - c.bodySpeed * t; };
        pad->transform().SetLocalPosition({padAt(0) - bodyAt(0), 0, 0});
        GameObject* ball = Ball("Ball", {-kR, 1, 0});
        ball->GetComponent<Collider>()->material = material;
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        auto* probe = ball->AddComponent<ContactProbe>();
        for (int i = 1; i <= 20; ++i) {
            body->transform().SetPosition({bodyAt(dt * i), 1, 0});
            pad->transform().SetLocalPosition({padAt(dt * i) - bodyAt(dt * i), 0, 0});
            w.Step();
        }
        const float vx = rb->velocity().x;
        const float expected = -(1 + e) * speed;
        if (probe->Collisions("Pad") != 1 || std::abs(vx - expected) > 0.02f * speed) {
            ++wrong;
            std::printf("  phase %d/32: %d hits, vx %.2f (want %.2f)\n", phase, probe->Collisions("Pad"), vx, expected);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << kPhases << " phases";
}

INSTANTIATE_TEST_SUITE_P(Pads, AnimatedChildPad,
                         ::testing::Values(ChildPadCase{"body_still_pad_alone", 0, 25, false},
                                           ChildPadCase{"body_still_beside_a_torso", 0, 25, true},
                                           ChildPadCase{"body_and_pad_moving", 8, 16, true},
                                           ChildPadCase{"body_moving_pad_held", 20, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A blade turned about a pivot at 40 m/s at its tip, past a resting ball: a ball just beyond the
// tip's circle is never struck, one just inside it always is, at every phase of the step. Both
// for a solid blade and for a volume.
struct TurnedBladeCase {
    const char* name;
    bool trigger;
    float gap;  // from the tip's circle to the ball's surface (negative: overlapping it)
    bool struck;
};

class TurnedBlade : public ::testing::TestWithParam<TurnedBladeCase> {};

TEST_P(TurnedBlade, StrikesOnlyWhatItsTipReaches) {
    const TurnedBladeCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    constexpr float kLength = 1.0f;
    const float omega = 40.0f / kLength;
    int wrong = 0;
    for (int phase = 0; phase < kPhases; ++phase) {
        World w;
        const float meet = (6.0f + float(phase) / kPhases) * dt;
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform().SetPosition({0, 1, 0});
        GameObject* blade = Box("Blade", Vec3(0), {kThickness, 0.1f, kLength}, c.trigger);
        blade->transform().SetParent(&pivot->transform(), false);
        blade->transform().SetLocalPosition({0, 0, kLength / 2});
        if (!c.trigger) pivot->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* bladeProbe = blade->AddComponent<ContactProbe>();
        // The ball sits where the blade points at `meet`: straight along +z.
        GameObject* ball = Ball("Ball", {0, 1, kLength + kR + c.gap});
        ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        auto* probe = ball->AddComponent<ContactProbe>();
        auto turn = [&](float t) { pivot->transform().SetRotation(glm::angleAxis((t - meet) * omega, Vec3(0, 1, 0))); };
        turn(0);
        for (int i = 1; i <= 12; ++i) {
            turn(dt * i);
            w.Step();
        }
        const int heard = c.trigger ? bladeProbe->Enters("Ball") : probe->Collisions("Blade");
        if ((heard > 0) != c.struck) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << kPhases << " phases";
}

INSTANTIATE_TEST_SUITE_P(Blades, TurnedBlade,
                         ::testing::Values(TurnedBladeCase{"solid_2mm_beyond", false, 0.002f, false},
                                           TurnedBladeCase{"solid_1_5mm_beyond", false, 0.0015f, false},
                                           TurnedBladeCase{"solid_1_5mm_inside", false, -0.0015f, true},
                                           TurnedBladeCase{"volume_2mm_beyond", true, 0.002f, false},
                                           TurnedBladeCase{"volume_1_5mm_beyond", true, 0.0015f, false},
                                           TurnedBladeCase{"volume_1_5mm_inside", true, -0.0015f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
