// A ball that carries a second solid collider (the practice ball's capsule, which the net needs)
// is still swept like a ball: it neither sinks into the ground nor passes through a thin board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "PhysicsTestUtil.h"
#include "engine/core/Random.h"

using namespace phystest;

namespace {

// Has to equal the default radius in Ball(), since the tests here build the ball without giving
// one.
constexpr float kR = 0.036f;

struct CapsuleCase {
    const char* name;
    float radius, height;  // the capsule
    int direction;
    bool onChild;           // on a child object of the ball, else on the ball's own object
    bool thinBoard;         // a 2 cm board, else a thick ground
};

class BallWithACapsule : public ::testing::TestWithParam<CapsuleCase> {};

// Fires the ball at the surface 40 times at 40 m/s from random directions and spins. Each shot is
// watched for 30 steps and adds at most one to each failure counter, so the totals read as
// landings, not steps.
TEST_P(BallWithACapsule, LandsAt40WithoutSinkingOrPassingThrough) {
    const CapsuleCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    World w;
    // A fixed seed gives each case a repeatable series of shots, so a failing landing can be
    // reproduced.
    Random::Seed(909);
    const float top = 0;
    if (c.thinBoard) Box("Board", {0, -0.01f, 0}, {30, 0.02f, 30});
    else Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
    GameObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<Collider>()->material = Bouncy(0.5f);
    GameObject* holder = ball;
    if (c.onChild) {
        // The shell gets no Rigidbody of its own: the ball's is the only body, and the capsule has
        // to move with it.
        holder = GameObject::Create("Shell");
        holder->transform().SetParent(&ball->transform(), false);
    }
    auto* capsule = holder->AddComponent<CapsuleCollider>();
    capsule->radius = c.radius;
    capsule->height = c.height;
    capsule->direction = c.direction;
    auto* rb = ball->GetComponent<Rigidbody>();
    // Lowest point of the ball and capsule together. A capsule's lowest point is always under one
    // of its two segment ends, so checking both ends less the radius is enough at any tilt. An
    // enclosed capsule leaves the ball's underside to decide.
    auto lowest = [&] {
        Vec3 a, b;
        float r;
        capsule->WorldSegment(a, b, r);
        return std::min({ball->transform().position().y - kR, a.y - r, b.y - r});
    };
    int sunk = 0, through = 0, noBounce = 0;
    float deepest = 0;
    const int landings = 40;
    for (int i = 0; i < landings; ++i) {
        float angle = Random::Range(20.0f, 85.0f) * math::kDeg2Rad;  // below the horizontal
        float yaw = Random::Range(0.0f, 6.2831f);
        // A unit vector, since cos² + sin² = 1 for both angles, so d * 40 below is exactly 40 m/s.
        // The minus sign points it down.
        Vec3 d(std::cos(angle) * std::cos(yaw), -std::sin(angle), std::cos(angle) * std::sin(yaw));
        float lead = 40 * dt * Random::Range(2.0f, 5.0f) + 0.1f;
        // Aims at a point 0.06 m above the resting height and starts `lead` metres back up the
        // flight line, so the ball begins clear of the surface. The random lead varies where
        // within a step the impact falls.
        rb->SetPosition(Vec3(0, kR + 0.06f, 0) - d * lead);
        // The axis has a fixed y of 1, so it can never have zero length when normalized.
        rb->SetRotation(glm::angleAxis(Random::Range(0.0f, 6.2831f), glm::normalize(Vec3(Random::Range(-1.0f, 1.0f), 1, 0.3f))));
        rb->SetVelocity(d * 40.0f);
        rb->SetAngularVelocity({Random::Range(-50.0f, 50.0f), 0, Random::Range(-50.0f, 50.0f)});
        bool sank = false, passed = false, rose = false;
        for (int step = 0; step < 30; ++step) {
            w.Step();
            float below = top - lowest();
            deepest = std::max(deepest, below);
            // Up to 3 mm of overlap is tolerated as contact depth.
            if (below > 0.003f) sank = true;
            // Tests the centre, which normally rests 36 mm above the top; below the top, more than
            // half the ball has gone in.
            if (ball->transform().position().y < top) passed = true;
            // The shot starts downwards and gravity only adds to that, so an upward velocity can
            // only come from a bounce.
            if (rb->velocity().y > 0) rose = true;
        }
        sunk += sank;
        through += passed;
        noBounce += !rose;
        // Parks the ball 3 m up for a few steps, so the next shot does not start from this
        // landing's contact.
        rb->SetPosition({0, 3, 0});
        rb->SetVelocity(Vec3(0));
        w.Step(3);
    }
    std::printf("[%s] deepest %.1f mm\n", c.name, deepest * 1000);
    EXPECT_EQ(sunk, 0) << "of " << landings << " landings";
    EXPECT_EQ(through, 0);
    EXPECT_EQ(noBounce, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Capsules, BallWithACapsule,
    ::testing::Values(CapsuleCase{"inside_the_ball_on_the_ground", 0.03f, 0.06f, 1, false, false},
                      CapsuleCase{"inside_the_ball_on_a_board", 0.03f, 0.06f, 1, false, true},
                      CapsuleCase{"sticking_out_on_the_ground", 0.02f, 0.14f, 2, false, false},
                      CapsuleCase{"sticking_out_on_a_board", 0.02f, 0.14f, 2, false, true},
                      CapsuleCase{"on_a_child_on_a_board", 0.03f, 0.08f, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The capsule switched on in flight (the practice bat does it) and off again: the ball keeps its
// velocity and is swept all along.
TEST(BallWithACapsule, SwitchingTheCapsuleKeepsTheFlight) {
    World w;
    Box("Board", {0, -0.01f, 0}, {60, 0.02f, 60});
    GameObject* ball = Ball("Ball", {0, 2, 0});
    auto* capsule = ball->AddComponent<CapsuleCollider>();
    capsule->radius = 0.03f;
    capsule->height = 0.1f;
    // Off before the first step, so the flight begins with the sphere alone.
    capsule->SetEnabled(false);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Without gravity the ball stays 2 m up and its speed should hold at 10 m/s, so a change seen
    // after the switch comes from the switch.
    rb->SetUseGravity(false);
    rb->SetVelocity({10, 0, 0});
    w.Step(10);
    capsule->SetEnabled(true);
    w.Step();
    EXPECT_NEAR(rb->velocity().x, 10, 1e-4f);
    EXPECT_EQ(PhysicsWorld::Get().Stats().sweptSpheres, 1);
    rb->SetUseGravity(true);
    rb->SetVelocity({0, -40, 0});
    // At 40 m/s the 2 m drop takes about 12 steps; the rest of the 60 would carry a ball that
    // missed the board far below it.
    w.Step(60);
    EXPECT_GT(ball->transform().position().y, 0.0f) << "bounced off the board";
    capsule->SetEnabled(false);
    w.Step();
    EXPECT_EQ(PhysicsWorld::Get().Stats().sweptSpheres, 1);
}

} // namespace
