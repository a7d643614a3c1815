// The ball along the ground: a slide turns into a roll the right way round, a flush joint between
// two surfaces is crossed without a hop, and each surface's rolling resistance slows it only while
// it touches that surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "PhysicsTestUtil.h"

using namespace phystest;

namespace {

constexpr float kR = 0.036f;
const Vec3 kUp(0, 1, 0);

// Speed of the contact point over the ground: zero when rolling.
Vec3 Slip(const Rigidbody& rb) { return rb.velocity() + glm::cross(rb.angularVelocity(), -kUp * kR); }

struct SlideCase {
    const char* name;
    Vec3 velocity;
    Vec3 spin;  // rad/s at release
};

class SlidingBall : public ::testing::TestWithParam<SlideCase> {};

// Friction takes the slip out: the ball ends up rolling at (5 v + 2 r ω × n) / 7 with ω = n × v / r,
// which keeps angular momentum about the contact point.
TEST_P(SlidingBall, StartsToRollTheRightWay) {
    const SlideCase& c = GetParam();
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    auto surface = Bouncy(0, PhysicMaterialCombine::Average, 0.3f);
    surface->rollingResistance = 0;
    ground->GetComponent<Collider>()->material = surface;
    GameObject* ball = Ball("Ball", {0, kR, 0});
    ball->GetComponent<Collider>()->material = surface;
    auto* rb = ball->GetComponent<Rigidbody>();
    w.Step(5);
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(c.spin);
    const Vec3 want = (5.0f * c.velocity + 2.0f * kR * glm::cross(c.spin, kUp)) / 7.0f;
    int steps = 0;
    while (glm::length(Slip(*rb)) > 1e-3f && steps < 2400) {
        w.Step();
        ++steps;
    }
    ASSERT_LT(steps, 2400) << "never stopped sliding";
    // Sliding lasts 2|slip| / (7 μ g) for a solid ball.
    float slip0 = glm::length(c.velocity + glm::cross(c.spin, -kUp * kR));
    EXPECT_NEAR(steps * Time::fixedDeltaTime, 2 * slip0 / (7 * 0.3f * 9.81f), 0.02f);
    EXPECT_NEAR(rb->velocity().x, want.x, 0.01f);
    EXPECT_NEAR(rb->velocity().z, want.z, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
    const Vec3 spin = glm::cross(kUp, rb->velocity()) / kR;
    EXPECT_NEAR(rb->angularVelocity().x, spin.x, 0.3f);
    EXPECT_NEAR(rb->angularVelocity().z, spin.z, 0.3f);
    // And keeps rolling.
    w.Step(240);
    EXPECT_LT(glm::length(Slip(*rb)), 1e-2f);
    EXPECT_NEAR(glm::length(rb->velocity()), glm::length(want), 0.02f);
    EXPECT_NEAR(ball->transform().position().y, kR, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, SlidingBall,
    ::testing::Values(SlideCase{"plain_along_x", {5, 0, 0}, {0, 0, 0}}, SlideCase{"plain_along_minus_z", {0, 0, -6}, {0, 0, 0}},
                      SlideCase{"plain_oblique", {3, 0, 4}, {0, 0, 0}},
                      // Backspin: n x v / r is (0, 0, -v / r) for v along +x; the opposite turns it back.
                      SlideCase{"backspin_slows_it", {6, 0, 0}, {0, 0, 40}},
                      SlideCase{"topspin_speeds_it_up", {3, 0, 0}, {0, 0, -150}},
                      SlideCase{"spin_from_still", {0, 0, 0}, {100, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A surface whose grip at rest differs from its grip while sliding: the slide is slowed by the
// sliding (dynamic) friction alone, so it lasts 2|v| / (7 μd g) whatever the static value.
struct GripCase {
    const char* name;
    float staticFriction, dynamicFriction;
};

class SlidingGrip : public ::testing::TestWithParam<GripCase> {};

TEST_P(SlidingGrip, ASlideIsSlowedByTheDynamicFriction) {
    const GripCase& c = GetParam();
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    auto surface = PhysicMaterial::Create("grip", 0, c.dynamicFriction, c.staticFriction);
    surface->rollingResistance = 0;
    ground->GetComponent<Collider>()->material = surface;
    GameObject* ball = Ball("Ball", {0, kR, 0});
    ball->GetComponent<Collider>()->material = surface;
    auto* rb = ball->GetComponent<Rigidbody>();
    w.Step(5);
    const Vec3 v0(6, 0, 0);
    rb->SetVelocity(v0);
    rb->SetAngularVelocity({0, 0, 0});
    int steps = 0;
    while (glm::length(Slip(*rb)) > 1e-3f && steps < 2400) {
        w.Step();
        ++steps;
    }
    ASSERT_LT(steps, 2400) << "never stopped sliding";
    EXPECT_NEAR(steps * Time::fixedDeltaTime, 2 * glm::length(v0) / (7 * c.dynamicFriction * 9.81f), 0.02f);
    EXPECT_NEAR(rb->velocity().x, 5.0f * v0.x / 7.0f, 0.02f) << "rolls at five sevenths of its slide";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SlidingGrip,
                         ::testing::Values(GripCase{"grips_more_at_rest", 0.8f, 0.25f}, GripCase{"slippery_slide", 0.5f, 0.1f},
                                           GripCase{"grips_less_at_rest", 0.2f, 0.45f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two boxes side by side with their tops flush (the outfield running onto the pitch).
struct JointCase {
    const char* name;
    float speed;
    float angle;           // degrees from straight across the joint
    float farThickness;    // of the box the ball rolls onto
};

class FlushJoint : public ::testing::TestWithParam<JointCase> {};

TEST_P(FlushJoint, IsCrossedWithoutAHop) {
    const JointCase& c = GetParam();
    int bad = 0;
    for (int phase = 0; phase < 8; ++phase) {
        World w;
        Box("Outfield", {-10, -0.5f, 0}, {20, 1, 20});
        Box("Pitch", {10, -c.farThickness / 2, 0}, {20, c.farThickness, 20});
        const float a = c.angle * math::kDeg2Rad;
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        GameObject* ball = Ball("Ball", Vec3(-1.0f - 0.01f * phase, kR, 0) );
        auto* rb = ball->GetComponent<Rigidbody>();
        auto* probe = ball->AddComponent<ContactProbe>();
        w.Step(10);
        rb->SetVelocity(dir * c.speed);
        rb->SetAngularVelocity(glm::cross(kUp, dir * c.speed) / kR);
        float highest = 0, fastestUp = 0;
        int steps = int(2.0f / (c.speed * Time::fixedDeltaTime)) + 10;
        for (int i = 0; i < steps; ++i) {
            w.Step();
            highest = std::max(highest, ball->transform().position().y - kR);
            fastestUp = std::max(fastestUp, rb->velocity().y);
        }
        bool crossed = ball->transform().position().x > 0.2f;
        if (!crossed || highest > 5e-4f || fastestUp > 0.05f || probe->Collisions("Outfield") != 1 ||
            probe->Collisions("Pitch") != 1) {
            ++bad;
            std::printf("  phase %d: x %.2f, hop %.2f mm, up %.3f m/s, enters outfield %d pitch %d\n", phase,
                        ball->transform().position().x, highest * 1000, fastestUp, probe->Collisions("Outfield"),
                        probe->Collisions("Pitch"));
        }
    }
    EXPECT_EQ(bad, 0) << "of 8 phases";
}

INSTANTIATE_TEST_SUITE_P(Joints, FlushJoint,
                         ::testing::Values(JointCase{"slow_square", 2, 0, 1}, JointCase{"fast_square", 8, 0, 1},
                                           JointCase{"very_fast_square", 20, 0, 1}, JointCase{"fast_oblique", 8, 35, 1},
                                           JointCase{"onto_a_thin_board", 8, 0, 0.05f},
                                           JointCase{"onto_a_thin_board_oblique", 12, 50, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rolling resistance: a rolling ball slows by resistance × g while it touches the surface.
struct RollCase {
    const char* name;
    float groundResistance;
    float ballResistance;
    PhysicMaterialCombine rule;
    float speed;
};

class RollingResistance : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingResistance, StopsTheBallAtTheDistanceItGives) {
    const RollCase& c = GetParam();
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    auto groundMaterial = PhysicMaterial::Create("Outfield", 0, 0.4f, 0.4f, PhysicMaterialCombine::Average, c.rule);
    groundMaterial->rollingResistance = c.groundResistance;
    ground->GetComponent<Collider>()->material = groundMaterial;
    GameObject* ball = Ball("Ball", {0, kR, 0});
    auto ballMaterial = PhysicMaterial::Create("Ball", 0, 0.4f, 0.4f);
    ballMaterial->rollingResistance = c.ballResistance;
    ball->GetComponent<Collider>()->material = ballMaterial;
    auto* rb = ball->GetComponent<Rigidbody>();
    w.Step(10);
    rb->SetVelocity({c.speed, 0, 0});
    rb->SetAngularVelocity(glm::cross(kUp, Vec3(c.speed, 0, 0)) / kR);
    const float mu = PhysicMaterial::CombinedRollingResistance(*ballMaterial, *groundMaterial);
    const float a = mu * 9.81f;
    int steps = 0;
    while (glm::length(rb->velocity()) > 1e-3f && steps < 240 * 60) {
        w.Step();
        ++steps;
    }
    ASSERT_LT(steps, 240 * 60) << "still rolling after a minute at " << glm::length(rb->velocity()) << " m/s";
    EXPECT_NEAR(ball->transform().position().x, c.speed * c.speed / (2 * a), 0.03f * c.speed * c.speed / (2 * a));
    EXPECT_NEAR(steps * Time::fixedDeltaTime, c.speed / a, 0.03f * c.speed / a);
    w.Step(240);
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f) << "stays stopped";
    EXPECT_LT(glm::length(rb->angularVelocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, RollingResistance,
    ::testing::Values(RollCase{"fast_outfield", 0.04f, 0.04f, PhysicMaterialCombine::Average, 8},
                      RollCase{"slow_outfield", 0.25f, 0.25f, PhysicMaterialCombine::Average, 8},
                      RollCase{"averaged_with_the_ball", 0.3f, 0.1f, PhysicMaterialCombine::Average, 12},
                      RollCase{"surface_takes_the_maximum", 0.2f, 0.0f, PhysicMaterialCombine::Maximum, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The default surface stops a ball rolling at 8 m/s well within a field.
TEST(RollingResistance, TheDefaultMaterialStopsARollingBall) {
    World w;
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    GameObject* ball = Ball("Ball", {0, kR, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetAngularDrag(0.05f);
    w.Step(10);
    rb->SetVelocity({8, 0, 0});
    rb->SetAngularVelocity(glm::cross(kUp, Vec3(8, 0, 0)) / kR);
    w.Step(240 * 10);
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f);
    EXPECT_LT(ball->transform().position().x, 40.0f);
    EXPECT_GT(ball->transform().position().x, 15.0f);
}

// The same shot over a fast and a slow outfield: identical in the air, parted only on the ground.
TEST(RollingResistance, ActsOnlyWhileTheBallTouchesTheSurface) {
    struct Run {
        std::vector<Vec3> path;
        float firstLanding = -1;
    };
    auto shoot = [](float resistance) {
        World w;
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        auto m = PhysicMaterial::Create("Outfield", 0.5f, 0.4f, 0.4f);
        m->rollingResistance = resistance;
        ground->GetComponent<Collider>()->material = m;
        GameObject* ball = Ball("Ball", {0, 1, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        auto* probe = ball->AddComponent<ContactProbe>();
        rb->SetVelocity({20, 8, 0});
        Run run;
        for (int i = 0; i < 240 * 6; ++i) {
            w.Step();
            run.path.push_back(ball->transform().position());
            if (run.firstLanding < 0 && !probe->collisions.empty()) run.firstLanding = float(i);
        }
        return run;
    };
    Run fast = shoot(0.02f), slow = shoot(0.4f);
    ASSERT_GT(fast.firstLanding, 100);
    ASSERT_EQ(fast.firstLanding, slow.firstLanding);
    // The flight, the first bounce and the hop after it (a bounce is no rolling).
    const int hop = 100;
    ASSERT_GT(fast.path[int(fast.firstLanding) + hop].y, 0.1f) << "still in the air after the bounce";
    for (int i = 0; i <= int(fast.firstLanding) + hop; ++i) ASSERT_EQ(fast.path[i], slow.path[i]) << "step " << i;
    EXPECT_GT(fast.path.back().x, slow.path.back().x + 10) << "the slow outfield holds the ball up";
}

} // namespace
