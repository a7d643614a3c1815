/*
 * Drops a ball and a crate onto a ground box whose top face is at y = 0, then checks resting
 * height, speed and number of contacts.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

using namespace phystest;

TEST(PhysicsSmoke, BallDropsBouncesAndRests) {
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->GetComponent<BoxCollider>()->material = Bouncy(0.5f);
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->GetComponent<SphereCollider>()->material = Bouncy(0.5f);
    auto* probe = ball->AddComponent<ContactProbe>();
    auto* rb = ball->GetComponent<Rigidbody>();
    float minY = 10;
    for (int i = 0; i < 240 * 3; ++i) {
        w.Step();
        minY = std::min(minY, ball->transform().position().y);
    }
    // The ball rests with its centre one radius, 0.036, above the ground, so this lets it sink by
    // less than 2 mm even at impact.
    EXPECT_GT(minY, 0.036f - 0.002f);
    EXPECT_NEAR(ball->transform().position().y, 0.036f, 0.003f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_GE(probe->Collisions("Ground"), 2);
}

TEST(PhysicsSmoke, BoxFallsOnGround) {
    World w;
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* b = Box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    b->AddComponent<Rigidbody>();
    auto* probe = b->AddComponent<ContactProbe>();
    w.Step(240 * 2);
    EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
    // Exactly one report: a crate that lost and regained contact while settling would count more.
    EXPECT_EQ(probe->Collisions("Ground"), 1);
}
