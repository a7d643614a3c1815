// Rigid-body operations the game uses: force modes, held and released balls, gravity and
// kinematic switches, rotation constraints, knocked and restored stumps, material swaps.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "engine/physics/Physics.h"

using namespace phystest;

namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 push;
    bool sphere;  // our swept integrator (a ball) or Bullet's solver (a box)
    // The expected change over one step. Force and Acceleration act for a time and scale with dt,
    // while Impulse and VelocityChange do not; only Force and Impulse divide by mass.
    Vec3 expectedDeltaV(float dt) const {
        switch (mode) {
            case ForceMode::Force: return push * dt / mass;
            case ForceMode::Impulse: return push / mass;
            case ForceMode::VelocityChange: return push;
            case ForceMode::Acceleration: return push * dt;
        }
        return Vec3(0);
    }
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAtTheNextStep) {
    const ForceCase& c = GetParam();
    World w;
    // A ball comes with its Rigidbody, while a box is only a collider until one is added.
    GameObject* g = c.sphere ? Ball("Body", {0, 5, 0}) : Box("Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    auto* rb = c.sphere ? g->GetComponent<Rigidbody>() : g->AddComponent<Rigidbody>();
    rb->SetMass(c.mass);
    // With gravity and angular drag off and a known starting velocity, the push is the only thing
    // expected to change the velocity.
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetVelocity({1, 0, 0});
    w.Step();
    rb->AddForce(c.push, c.mode);
    EXPECT_EQ(rb->velocity(), Vec3(1, 0, 0)) << "forces act at the step, not at once";
    w.Step();
    Vec3 dv = rb->velocity() - Vec3(1, 0, 0);
    Vec3 want = c.expectedDeltaV(Time::fixedDeltaTime);
    EXPECT_NEAR(dv.x, want.x, 1e-4f);
    EXPECT_NEAR(dv.y, want.y, 1e-4f);
    EXPECT_NEAR(dv.z, want.z, 1e-4f);
    // A further step without a new push: the velocity must keep the first change and not gain a
    // second one.
    w.Step();
    EXPECT_NEAR(glm::length(rb->velocity() - Vec3(1, 0, 0) - dv), 0, 1e-4f) << "applied once";
}

// The impulse of 6.4 on 0.16 kg gives 40 m/s, and 20 on 4 kg gives 5 m/s. A force of 300 on the
// 0.01 kg coin for a step of 1/240 s gives 125 m/s. The two velocity changes expect the same 3 m/s
// for 0.1 kg and 50 kg.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(ForceCase{"impulse_ball", ForceMode::Impulse, 0.16f, {0, 0, 6.4f}, true},
                      ForceCase{"impulse_heavy_box", ForceMode::Impulse, 4.0f, {20, 0, 0}, false},
                      ForceCase{"force_coin", ForceMode::Force, 0.01f, {0, 300, 0}, false},
                      ForceCase{"force_ball", ForceMode::Force, 0.16f, {0, 0, 40}, true},
                      ForceCase{"velocity_change_light", ForceMode::VelocityChange, 0.1f, {0, 3, 0}, true},
                      ForceCase{"velocity_change_heavy", ForceMode::VelocityChange, 50.0f, {0, 3, 0}, false},
                      ForceCase{"acceleration", ForceMode::Acceleration, 2.0f, {0, 0, 24}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bodies, GravityIsAWorldSettingAndAPerBodySwitch) {
    World w;
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
    Physics::SetGravity({0, -5, 0});
    GameObject* a = Ball("A", {0, 10, 0});
    GameObject* b = Box("B", {2, 10, 0}, {0.3f, 0.3f, 0.3f});
    b->AddComponent<Rigidbody>();
    GameObject* c = Ball("C", {4, 10, 0});
    c->GetComponent<Rigidbody>()->SetUseGravity(false);
    // 240 steps make one second, so a gravity of 5 should give a speed of 5. The ball and the box
    // are integrated by different code and have to agree.
    w.Step(240);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -5, 0.01f);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().y, -5, 0.01f);
    EXPECT_EQ(c->GetComponent<Rigidbody>()->velocity(), Vec3(0));
    EXPECT_NEAR(c->transform().position().y, 10, 1e-5f);
}

TEST(Bodies, DragTakesItsShareOfTheVelocityEachSecond) {
    World w;
    GameObject* a = Ball("A", {0, 10, 0});
    GameObject* b = Box("B", {2, 10, 0}, {0.3f, 0.3f, 0.3f});
    b->AddComponent<Rigidbody>();
    for (GameObject* g : {a, b}) {
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDrag(1.0f);
        rb->SetVelocity({10, 0, 0});
    }
    w.Step(240);
    // Each step multiplies the velocity by 1 - drag * dt. With drag 1 and 240 steps that leaves
    // about 3.67 of the initial 10.
    float expected = 10 * std::pow(1 - Time::fixedDeltaTime, 240.0f);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, expected, 0.01f);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().x, expected, 0.01f);
}

// A ball held in a fielder's hand follows the hand, is not pushed by the fielder's body, and
// flies off with the throw velocity once released.
TEST(Bodies, HeldBallFollowsTheHandThenFliesWhenReleased) {
    World w;
    GameObject* fielder = GameObject::Create("Fielder");
    auto* body = fielder->AddComponent<CapsuleCollider>();
    body->radius = 0.3f;
    body->height = 1.8f;
    fielder->transform().SetPosition({0, 0.9f, 0});
    GameObject* hand = GameObject::Create("Hand", &fielder->transform());
    hand->transform().SetLocalPosition({0.5f, 0.5f, 0});
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    auto* probe = ball->AddComponent<ContactProbe>();
    // While kinematic, the ball takes its place from its parent's transform and not from gravity
    // or contacts.
    rb->SetIsKinematic(true);
    ball->transform().SetParent(&hand->transform(), false);
    ball->transform().SetLocalPosition(Vec3(0));
    for (int i = 0; i < 120; ++i) {
        fielder->transform().SetPosition({0.05f * i, 0.9f, 0});
        fielder->transform().SetEulerAngles({0, 3.0f * i, 0});
        w.Step();
        // The hand moves at least 0.05 between steps, so a ball trailing by one step would miss
        // this tolerance by far.
        ASSERT_NEAR(glm::length(ball->transform().position() - hand->transform().position()), 0, 1e-5f);
    }
    EXPECT_EQ(probe->collisions.size(), 0u) << "a kinematic ball does not collide with static bodies";
    // Release: detach, make dynamic, throw.
    Vec3 releasedAt = ball->transform().position();
    // Detaching must keep the world position, since the flight is measured from releasedAt, which
    // was taken while the ball was still in the hand.
    ball->transform().SetParent(nullptr);
    rb->SetIsKinematic(false);
    rb->SetVelocity({0, 5, 20});
    w.Step();
    EXPECT_NEAR(ball->transform().position().z - releasedAt.z, 20 * Time::fixedDeltaTime, 1e-3f);
    w.Step(23);
    // 1 + 23 steps have passed since the throw, a tenth of a second, so gravity has taken 0.981
    // off the upward speed of 5.
    EXPECT_NEAR(rb->velocity().y, 5 - 9.81f * 24 * Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 20, 1e-4f);
}

TEST(Bodies, KinematicBodyPushesDynamicOnesAndIsNotPushed) {
    World w;
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>()->SetMass(5);
    GameObject* pusher = Box("Pusher", {-1, 0.3f, 0}, {0.3f, 0.6f, 2});
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* probe = crate->AddComponent<ContactProbe>();
    // Lets the crate come to rest on the ground before the pusher starts to move.
    w.Step(60);
    for (int i = 0; i < 120; ++i) {
        pusher->transform().SetPosition({-1 + i * 0.01f, 0.3f, 0});
        w.Step();
    }
    // The last position set is -1 + 119 * 0.01 = 0.19. Finding it unchanged shows that the crate
    // did not push back.
    EXPECT_NEAR(pusher->transform().position().x, 0.19f, 1e-5f);
    EXPECT_GT(crate->transform().position().x, 0.3f);
    // Contact lasts over many steps but counts as one collision, reported when it starts.
    EXPECT_EQ(probe->Collisions("Pusher"), 1);
}

TEST(Bodies, FrozenRotationAxesStayPut) {
    World w;
    GameObject* g = Box("Spinner", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // With angular drag the free Y rate would decay and could not be compared with 1.
    rb->SetAngularDrag(0);
    rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    // Asks for the same spin on all three axes, so that only the constraints can explain the
    // difference between them.
    rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    w.Step(60);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity().y, 1, 1e-3f);
    // A turn about Y leaves the up vector alone, while any tilt about X or Z would lower its y.
    Vec3 up = g->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-4f) << "only the free axis turned";
}

TEST(Bodies, CollisionReportsTheOtherSideBodyPointNormalAndImpactVelocity) {
    World w;
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {0, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({3, -10, 0});
    auto* probe = ball->AddComponent<ContactProbe>();
    // At 10 m/s, 40 steps cover about 1.67 units, more than the drop of less than 1 to the ground,
    // so the ball hits once and moves away.
    w.Step(40);
    ASSERT_EQ(probe->collisions.size(), 1u);
    const auto& hit = probe->collisions[0];
    EXPECT_EQ(hit.other, "Ground");
    // The ground has a collider but no Rigidbody, so the field is null and a receiver has to check
    // it before use.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << "from the other side towards the receiver";
    // The other side's velocity minus the receiver's: (0, 0) - (3, -10) gives (-3, 10).
    EXPECT_NEAR(hit.relativeVelocity.y, 10, 1e-3f);
    EXPECT_NEAR(hit.relativeVelocity.x, -3, 1e-3f);
    // The static ground is told of the same contact, with the ball's body as the other side and
    // the normal reversed.
    ASSERT_EQ(groundProbe->collisions.size(), 1u);
    EXPECT_EQ(groundProbe->collisions[0].other, "Ball");
    EXPECT_EQ(groundProbe->collisions[0].rigidbody, rb);
    EXPECT_NEAR(groundProbe->collisions[0].normal.y, -1, 1e-4f);
}

// The pitch material is swapped between deliveries: the next bounce takes the new one.
TEST(Bodies, SwappingThePitchMaterialChangesTheNextBounce) {
    World w;
    GameObject* pitch = Box("Pitch", {0, -0.5f, 0}, {3, 1, 20});
    auto* pitchCollider = pitch->GetComponent<BoxCollider>();
    auto hard = PhysicMaterial::Create("Hard", 0.8f, 0.3f, 0.3f);
    auto green = PhysicMaterial::Create("Green", 0.3f, 0.3f, 0.3f, PhysicMaterialCombine::Minimum);
    pitchCollider->material = hard;
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->GetComponent<SphereCollider>()->material = PhysicMaterial::Create("Ball", 0.6f, 0.3f, 0.3f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Drops the ball from the same state each time and returns the speed after the bounce divided
    // by the speed before it, or 0 if it does not bounce within 240 steps. The spin is cleared
    // too, so that nothing from an earlier bounce carries over.
    auto bounce = [&] {
        rb->SetPosition({0, 1, 0});
        rb->SetVelocity({0, -8, 2});
        rb->SetAngularVelocity(Vec3(0));
        for (int i = 0; i < 240; ++i) {
            float before = rb->velocity().y;
            w.Step();
            // The vertical speed turning from negative to positive within one step marks the
            // bounce.
            if (before < 0 && rb->velocity().y > 0) return -rb->velocity().y / before;
        }
        return 0.0f;
    };
    float first = bounce();
    pitchCollider->material = green;
    // The ball's material still averages, and an average would give 0.45; the 0.3 below shows that
    // the pitch's own rule was used.
    float second = bounce();
    pitchCollider->material = hard;
    float third = bounce();
    // Gravity acts over part of the bounce step: a small allowance.
    EXPECT_NEAR(first, 0.7f, 0.01f) << "average of 0.8 and 0.6";
    EXPECT_NEAR(second, 0.3f, 0.01f) << "minimum wins over average";
    // The same material must give the same bounce again, so nothing of the green one may be kept
    // after the swap.
    EXPECT_FLOAT_EQ(first, third);
}

struct CombineCase {
    PhysicMaterialCombine a, b;
    float expected;
};

TEST(Materials, CombineRulesAndTheirPrecedence) {
    // With 0.2 and 0.8, average gives 0.5, minimum 0.2, multiply 0.16 and maximum 0.8, so each
    // result tells which rule was used. When the two sides differ, the order from weakest to
    // strongest is Average, Minimum, Multiply, Maximum.
    const CombineCase cases[] = {
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
        {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average, 0.2f},
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Multiply, 0.16f},
        {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Multiply, 0.16f},
        {PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Multiply, 0.8f},
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum, 0.8f},
    };
    for (const auto& c : cases) {
        PhysicMaterial a, b;
        a.bounciness = 0.2f;
        b.bounciness = 0.8f;
        a.bounceCombine = c.a;
        b.bounceCombine = c.b;
        EXPECT_NEAR(PhysicMaterial::CombinedBounciness(a, b), c.expected, 1e-6f);
        // Swapping the sides must not matter, because either collider of a contact may come first.
        EXPECT_NEAR(PhysicMaterial::CombinedBounciness(b, a), c.expected, 1e-6f);
    }
}

TEST(Bodies, IgnoredPairsPassThroughEachOther) {
    World w;
    GameObject* wall = Box("Wall", {0, 1, 0}, {0.1f, 2, 2});
    GameObject* ball = Ball("Ball", {-1, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), wall->GetComponent<Collider>());
    rb->SetVelocity({20, 0, 0});
    // 30 steps at 20 m/s carry the ball 2.5 units, from -1 to about 1.5, well past the wall.
    w.Step(30);
    EXPECT_GT(ball->transform().position().x, 1.0f);
    // Passing false makes the pair collide again. The ball is clear of the wall by now, so the
    // next contact is a fresh hit and not an overlap.
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), wall->GetComponent<Collider>(), false);
    rb->SetVelocity({-20, 0, 0});
    w.Step(30);
    // Without the wall, the same 2.5 units back would end near -1.
    EXPECT_GT(ball->transform().position().x, 0.0f) << "stopped by the wall again";
}

} // namespace
