// Colliders on children, several colliders on one body, shapes that change at run time.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

using namespace phystest;

namespace {

// A body made of two boxes on child objects: it falls as one, lands level, and each contact names
// the child collider that touched.
TEST(Colliders, ChildCollidersMoveWithTheirBodyAndReportThemselves) {
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    GameObject* body = GameObject::Create("Bench");
    body->transform().SetPosition({0, 1, 0});
    body->AddComponent<Rigidbody>()->SetMass(10);
    for (float x : {-0.5f, 0.5f}) {
        GameObject* leg = Box(x < 0 ? "LeftLeg" : "RightLeg", Vec3(0), {0.2f, 0.4f, 0.4f});
        leg->transform().SetParent(&body->transform(), false);
        leg->transform().SetLocalPosition({x, -0.2f, 0});
    }
    w.Step(480);
    EXPECT_NEAR(body->transform().position().y, 0.4f, 0.02f);
    EXPECT_NEAR(body->transform().up().y, 1, 1e-3f);
    EXPECT_EQ(groundProbe->Collisions("LeftLeg"), 1);
    EXPECT_EQ(groundProbe->Collisions("RightLeg"), 1);
    ASSERT_FALSE(groundProbe->collisions.empty());
    EXPECT_EQ(groundProbe->collisions[0].rigidbody, body->GetComponent<Rigidbody>());
}

// A kinematic body whose child collider is animated relative to it (a fielder's hand): the
// collider is where the animation puts it.
TEST(Colliders, AnimatedChildOfAKinematicBodyIsWhereTheAnimationPutsIt) {
    World w;
    GameObject* fielder = GameObject::Create("Fielder");
    fielder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* torso = fielder->AddComponent<CapsuleCollider>();
    torso->radius = 0.2f;
    GameObject* hand = Box("Hand", Vec3(0), {0.1f, 0.1f, 0.1f});
    hand->transform().SetParent(&fielder->transform(), false);
    GameObject* ball = Ball("Ball", {1, 1, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* probe = ball->AddComponent<ContactProbe>();
    w.Step(2);
    EXPECT_TRUE(probe->collisions.empty());
    // The arm swings out to the ball over a few steps.
    for (int i = 1; i <= 20; ++i) {
        hand->transform().SetLocalPosition({0.05f * i, 1, 0});
        w.Step();
    }
    EXPECT_EQ(probe->Collisions("Hand"), 1);
    EXPECT_GT(ball->transform().position().x, 1.0f) << "pushed by the hand";
}

struct RuntimeChange {
    const char* name;
    std::function<void(GameObject* volume)> change;
    int enters;
};

class ShapeChangedAtRunTime : public ::testing::TestWithParam<RuntimeChange> {};

// A resting ball half a metre from a small volume; the game changes the volume so it reaches it.
TEST_P(ShapeChangedAtRunTime, IsPickedUpAtTheNextStep) {
    World w;
    GameObject* ball = Ball("Ball", {0.5f, 1, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* volume = Box("Bat", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, true);
    auto* probe = volume->AddComponent<ContactProbe>();
    w.Step(2);
    ASSERT_TRUE(probe->enters.empty());
    GetParam().change(volume);
    w.Step(2);
    EXPECT_EQ(probe->Enters("Ball"), GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeChangedAtRunTime,
    ::testing::Values(RuntimeChange{"object_scaled", [](GameObject* v) { v->transform().SetLocalScale({6, 1, 1}); }, 1},
                      RuntimeChange{"size_grown", [](GameObject* v) { v->GetComponent<BoxCollider>()->size = {1.2f, 0.2f, 0.2f}; }, 1},
                      RuntimeChange{"centre_moved", [](GameObject* v) { v->GetComponent<BoxCollider>()->center = {0.5f, 0, 0}; }, 1},
                      RuntimeChange{"made_solid_then_grown",
                                    [](GameObject* v) {
                                        auto* c = v->GetComponent<BoxCollider>();
                                        c->isTrigger = false;
                                        c->size = {1.2f, 0.2f, 0.2f};
                                    },
                                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colliders, BadValuesAreRefusedWithAnErrorLine) {
    World w;
    LogCapture log;
    GameObject* ball = Ball("Ball", {0, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetMass(-1);
    rb->SetVelocity({std::nanf(""), 0, 0});
    rb->AddForce({0, INFINITY, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rb->mass(), 0.16f);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    w.Step();
    EXPECT_TRUE(std::isfinite(ball->transform().position().y));
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(log.Contains("Rigidbody 'Ball': mass -1.000000 is not valid; keeping 0.160000"));
}

} // namespace
