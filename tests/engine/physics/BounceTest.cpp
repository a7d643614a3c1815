// The ball against every kind of surface it meets: no tunnelling at any speed or angle, and the
// first bounce keeps exactly the combined bounciness of the normal speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "PhysicsTestUtil.h"
#include "engine/core/Random.h"

using namespace phystest;

namespace {

// Fires 250 random shots at each of four surfaces and compares the measured bounce with what the
// two materials should give. Each shot draws new material values, aims the ball along a line to a
// chosen contact point, steps the world until just after the bounce, then parks the ball high up
// for the next one. BuildTarget and Clearance must agree on where a surface lies, since the aiming
// code relies on the same geometry. The loop only counts failures and the expectations follow the
// last shot, so one bad shot does not hide the others.
constexpr float kBallRadius = 0.036f;
constexpr float kCapsuleRadius = 0.05f;

enum class Target { ThickBox, ThinBox, Capsule, Plane };

struct TargetCase {
    const char* name;
    Target target;
};

GameObject* BuildTarget(Target t) {
    switch (t) {
        // Both boxes have their top face at y = 0 (-0.5 + 1/2 and -0.01 + 0.02/2), so the aiming
        // code and Clearance can treat them like the plane.
        case Target::ThickBox: return Box("Target", {0, -0.5f, 0}, {4, 1, 4});
        case Target::ThinBox: return Box("Target", {0, -0.01f, 0}, {4, 0.02f, 4});
        case Target::Capsule: {
            GameObject* g = GameObject::Create("Target");
            auto* c = g->AddComponent<CapsuleCollider>();
            c->radius = kCapsuleRadius;
            c->height = 4;
            c->direction = 0;
            return g;
        }
        case Target::Plane: {
            GameObject* g = GameObject::Create("Target");
            g->AddComponent<PlaneCollider>();
            return g;
        }
    }
    return nullptr;
}

// Distance from the ball's centre to the target's surface (negative inside).
float Clearance(Target t, const Vec3& c) {
    switch (t) {
        // Height alone is used, so a ball that has come out below the 2 cm box still reads as
        // negative.
        case Target::ThickBox:
        case Target::ThinBox:
        case Target::Plane: return c.y;
        case Target::Capsule: {
            // The height of 4 includes the round ends, so the core segment runs from x = -1.95 to
            // 1.95.
            Vec3 q(std::clamp(c.x, -2 + kCapsuleRadius, 2 - kCapsuleRadius), 0, 0);
            return glm::length(c - q) - kCapsuleRadius;
        }
    }
    return 0;
}

Vec3 Perpendicular(const Vec3& n, float angle) {
    // The helper axis must not be nearly parallel to n, or the cross product would vanish. For n =
    // (0, 1, 0) it is x, giving u = (0, 0, -1) and v = (-1, 0, 0).
    Vec3 a = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 u = glm::normalize(glm::cross(n, a));
    Vec3 v = glm::cross(n, u);
    return u * std::cos(angle) + v * std::sin(angle);
}

PhysicMaterialCombine AnyRule() { return static_cast<PhysicMaterialCombine>(Random::Range(0, 4)); }

class BallAgainst : public ::testing::TestWithParam<TargetCase> {};

TEST_P(BallAgainst, ShotsNeverTunnelAndBounceWithTheCombinedBounciness) {
    const Target target = GetParam().target;
    World w;
    Random::Seed(20261222 + int(target));
    GameObject* surface = BuildTarget(target);
    auto* surfaceCollider = surface->GetComponent<Collider>();
    surfaceCollider->material = Bouncy(0.5f);
    GameObject* ball = Ball("Ball", {0, 5, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);  // straight shots: the measured normal speeds are exact
    auto* ballCollider = ball->GetComponent<SphereCollider>();
    ballCollider->material = Bouncy(0.5f);
    auto* probe = ball->AddComponent<ContactProbe>();

    const int shots = 250;  // per target; four targets make the thousand
    const float dt = Time::fixedDeltaTime;
    double sumError = 0, worst = 0;
    int tunnelled = 0, unbounced = 0, wrongEnterCount = 0;
    for (int shot = 0; shot < shots; ++shot) {
        float speed = Random::Range(5.0f, 45.0f);
        // Measured from the normal, so the slowest normal speed is about 5 * cos 80° = 0.87 m/s.
        float incidence = Random::Range(0.0f, 80.0f) * math::kDeg2Rad;
        Vec3 n(0, 1, 0), p(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f));
        if (target == Target::Capsule) {
            float around = Random::Range(-60.0f, 60.0f) * math::kDeg2Rad;
            n = Vec3(0, std::cos(around), std::sin(around));
            p = Vec3(Random::Range(-1.0f, 1.0f), 0, 0) + n * kCapsuleRadius;
        }
        Vec3 d = -n * std::cos(incidence) + Perpendicular(n, Random::Range(0.0f, 6.2831f)) * std::sin(incidence);
        // Start a few steps out, at a random phase of the step.
        float lead = speed * dt * Random::Range(2.0f, 6.0f) + 0.01f;
        // p + n * kBallRadius is the ball's centre at the moment of touching, so kBallRadius has
        // to match the ball that Ball() makes.
        Vec3 start = p + n * kBallRadius - d * lead;
        auto* ballMat = ballCollider->material.get();
        auto* surfMat = surfaceCollider->material.get();
        ballMat->bounciness = Random::Range(0.0f, 1.0f);
        surfMat->bounciness = Random::Range(0.0f, 1.0f);
        ballMat->bounceCombine = AnyRule();
        surfMat->bounceCombine = AnyRule();
        ballMat->dynamicFriction = ballMat->staticFriction = Random::Range(0.0f, 1.0f);
        surfMat->dynamicFriction = surfMat->staticFriction = Random::Range(0.0f, 1.0f);
        const float expected = PhysicMaterial::CombinedBounciness(*ballMat, *surfMat);

        rb->SetPosition(start);
        rb->SetVelocity(d * speed);
        rb->SetAngularVelocity(Vec3(0));
        probe->collisions.clear();
        bool bounced = false;
        float measured = 0;
        int after = 0;
        for (int step = 0; step < 40 && after < 3; ++step) {
            Vec3 before = rb->velocity();
            w.Step();
            Vec3 now = rb->velocity();
            // Counts steps, not shots, and allows 1 mm of overlap.
            if (Clearance(target, ball->transform().position()) < kBallRadius - 0.001f) ++tunnelled;
            // A normal speed of zero afterwards counts as a bounce because the bounciness may be
            // 0. Comparing only the normal parts keeps friction out of the ratio: 10 m/s in and 6
            // m/s out measures 0.6.
            if (!bounced && glm::dot(before, n) < 0 && glm::dot(now, n) >= 0) {
                bounced = true;
                measured = -glm::dot(now, n) / glm::dot(before, n);
            }
            if (bounced) ++after;
        }
        // Fly clear of the surface before the next shot.
        rb->SetPosition({0, 5, 0});
        // The ball keeps its velocity here, but five steps at 45 m/s cover less than 1 m of the 5
        // m below it.
        w.Step(5);
        if (!bounced) {
            ++unbounced;
            continue;
        }
        if (probe->Collisions("Target") != 1) ++wrongEnterCount;
        double error = std::abs(measured - expected);
        if (error > 0.03)
            std::printf("  shot %d: speed %.2f, incidence %.1f deg, expected %.3f, measured %.3f\n", shot, speed,
                        incidence * math::kRad2Deg, expected, measured);
        sumError += error;
        worst = std::max(worst, error);
    }
    std::printf("[%s] %d shots: restitution error mean %.5f worst %.5f\n", GetParam().name, shots,
                sumError / std::max(1, shots - unbounced), worst);
    EXPECT_EQ(tunnelled, 0);
    EXPECT_EQ(unbounced, 0);
    EXPECT_EQ(wrongEnterCount, 0);
    // Shots that never bounced are not in worst, so this bound means little unless unbounced is 0
    // too.
    EXPECT_LE(worst, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BallAgainst,
                         ::testing::Values(TargetCase{"thick box 1 m", Target::ThickBox},
                                           TargetCase{"thin box 2 cm", Target::ThinBox},
                                           TargetCase{"capsule", Target::Capsule},
                                           TargetCase{"static plane", Target::Plane}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores: "thin box
                             // 2 cm" becomes "thin_box_2_cm".
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

} // namespace
