// A stump knocked by the ball topples; reset as the game does it (kinematic, back to its
// recorded pose, dynamic again) it stands still.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

using namespace phystest;

namespace {

GameObject* Stump(const std::string& name, const Vec3& base) {
    GameObject* g = GameObject::Create(name);
    g->tag = "Wicket";
    g->transform().SetPosition(base);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = {0.035f, 0.71f, 0.035f};
    // Half the 0.71 height, so the box spans y = 0 to 0.71 above the object's origin and
    // SetPosition places the foot.
    c->center = {0, 0.355f, 0};  // pivot at the foot, as authored
    g->AddComponent<Rigidbody>()->SetMass(0.3f);
    return g;
}

struct ResetCase {
    const char* name;
    // 0 makes the body dynamic again with no step in between.
    int kinematicSteps;  // steps spent kinematic before it is made dynamic again
};

class KnockedStump : public ::testing::TestWithParam<ResetCase> {};

TEST_P(KnockedStump, ToppleThenStandAfterReset) {
    World w;
    Box("Pitch", {0, -0.5f, 0}, {3, 1, 20})->tag = "Pitch";
    GameObject* stump = Stump("Middle", {0, 0, 0});
    auto* rb = stump->GetComponent<Rigidbody>();
    auto* stumpProbe = stump->AddComponent<ContactProbe>();
    w.Step(120);  // settles on the pitch
    const Vec3 recordedPos = stump->transform().position();
    const Quat recordedRot = stump->transform().rotation();
    EXPECT_NEAR(stump->transform().up().y, 1, 1e-4f) << "stands on its own before the hit";

    // Drops the contacts logged while settling, so that entry 0 below is the first one after the
    // ball is launched.
    stumpProbe->collisions.clear();
    GameObject* ball = Ball("Ball", {0, 0.3f, -2});
    ball->tag = "Ball";
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    w.Step(240);
    // An up.y below 0.5 means a tilt of more than 60 degrees.
    EXPECT_LT(stump->transform().up().y, 0.5f) << "toppled";
    // An ASSERT, because the next line reads entry 0 and must not run on an empty list.
    ASSERT_GE(ballProbe->Collisions("Middle"), 1);
    EXPECT_EQ(ballProbe->collisions[0].rigidbody, rb) << "the struck stump's body is reported";
    ASSERT_FALSE(stumpProbe->collisions.empty());
    EXPECT_EQ(stumpProbe->collisions[0].other, "Ball") << "the tumbling stump may touch the ball again later";

    Destroy(ball);
    // The body is kinematic while its pose is written and turns dynamic only afterwards, so the
    // simulation does not drive it during the reset.
    rb->SetIsKinematic(true);
    stump->transform().SetPositionAndRotation(recordedPos, recordedRot);
    w.Step(GetParam().kinematicSteps);
    rb->SetIsKinematic(false);
    w.Step(480);
    EXPECT_NEAR(stump->transform().up().y, 1, 1e-3f);
    EXPECT_NEAR(glm::length(stump->transform().position() - recordedPos), 0, 0.01f);
    // Speed left over from the tumble would show here even if the pose still looked right.
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Resets, KnockedStump,
                         ::testing::Values(ResetCase{"same_frame", 0}, ResetCase{"after_a_step", 1},
                                           ResetCase{"after_a_second", 240}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
