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

} // namespace
