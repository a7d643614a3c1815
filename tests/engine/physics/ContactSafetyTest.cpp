// Contact callbacks that change the world: destroy, disable, move, re-parent, hide, create.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

using namespace phystest;

namespace {

// Handles shared by an action and its check. They are plain pointers, so a check may only follow
// one whose object the action has left alive.
struct Scene {
    GameObject* ground;
    GameObject* ball;
    ContactProbe* groundProbe;
    ContactProbe* ballProbe;
};

// The ground's top face is at y = -0.5 + 0.5 = 0 and the ball starts at 0.3, so the first contact
// comes while stepping, after both probes are attached.
Scene DropBall() {
    Scene s;
    s.ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    s.groundProbe = s.ground->AddComponent<ContactProbe>();
    s.ball = Ball("Ball", {0, 0.3f, 0});
    s.ballProbe = s.ball->AddComponent<ContactProbe>();
    return s;
}

// One row of the table: act changes the world in the middle of contact reporting, and check looks
// at the result once all steps have run.
struct Action {
    const char* name;
    std::function<void(Scene&)> act;  // runs inside the ground's collision callback
    std::function<void(const Scene&)> check;
};

class ChangeInsideCollision : public ::testing::TestWithParam<Action> {};

TEST_P(ChangeInsideCollision, IsSafeAndTakesEffect) {
    World w;
    Scene s = DropBall();
    int calls = 0;
    s.groundProbe->onCollision = [&](const Collision&) {
        // Only the first contact acts. Otherwise move_the_other_up would lift the ball again at
        // every landing and its count of two would not hold.
        if (calls++ == 0) GetParam().act(s);
    };
    // 240 steps are one second at the rate the pad test below uses (0.02 m a step = 4.8 m/s),
    // which leaves room for the first fall and a second one from y = 2.
    w.Step(240);
    // At least one, not exactly one, because a lifted ball lands again. It also stops a check from
    // passing when its action never ran.
    EXPECT_GE(calls, 1);
    GetParam().check(s);
}

// After a destroy, the check avoids the destroyed object: destroy_the_other reads only the
// ground's probe, and destroy_self reads nothing, so it asks just that stepping carries on.
INSTANTIATE_TEST_SUITE_P(
    Actions, ChangeInsideCollision,
    ::testing::Values(
        Action{"destroy_the_other", [](Scene& s) { Destroy(s.ball); },
               [](const Scene& s) { EXPECT_TRUE(s.groundProbe->collisions.size() == 1); }},
        Action{"destroy_self",
               [](Scene& s) { Destroy(s.ground); },
               [](const Scene&) {}},
        Action{"disable_the_others_collider", [](Scene& s) { s.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
               [](const Scene& s) { EXPECT_LT(s.ball->transform().position().y, -1.0f) << "falls through once gone"; }},
        Action{"move_the_other_up",
               [](Scene& s) {
                   // Position and velocity are both set so that the second drop starts from rest
                   // instead of keeping the speed of the first.
                   s.ball->GetComponent<Rigidbody>()->SetPosition({0, 2, 0});
                   s.ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
               },
               [](const Scene& s) { EXPECT_EQ(s.groundProbe->collisions.size(), 2u) << "lands again"; }},
        Action{"reparent_the_other",
               [](Scene& s) {
                   GameObject* holder = GameObject::Create("Holder");
                   holder->transform().SetPosition({3, 1, 0});
                   // Kinematic first, so that gravity no longer moves the ball and it stays where
                   // its new parent puts it.
                   s.ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
                   // With false the local position is kept: the ball's x of 0 under a holder at x
                   // = 3 gives the world x of 3 that the check expects.
                   s.ball->transform().SetParent(&holder->transform(), false);
               },
               [](const Scene& s) { EXPECT_NEAR(s.ball->transform().position().x, 3, 1e-5f); }},
        Action{"hide_self",
               [](Scene& s) { s.ground->SetActive(false); },
               [](const Scene& s) { EXPECT_LT(s.ball->transform().position().y, -1.0f); }},
        Action{"create_a_new_floor",
               [](Scene&) {
                   // The new floor's top is at -3 + 0.5 = -2.5, below the old ground, so the ball
                   // must still come to rest on the old one.
                   GameObject* floor = Box("Floor", {0, -3, 0}, {10, 1, 10});
                   floor->AddComponent<ContactProbe>();
               },
               [](const Scene& s) { EXPECT_NEAR(s.ball->transform().position().y, 0.036f, 0.003f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two volumes entered in the same step; the first one's callback acts on the ball.
struct TriggerAction {
    const char* name;
    std::function<void(GameObject* ball)> act;
    // First and second mean the order in which the volumes hear the ball, not the objects named
    // First and Second.
    int secondEnters, firstExits, secondExits;
};

class ChangeInsideTrigger : public ::testing::TestWithParam<TriggerAction> {};

TEST_P(ChangeInsideTrigger, NobodyHearsAnExitWithoutItsEnter) {
    World w;
    // Both volumes have the same place and size, with the ball at their centre, so both overlaps
    // begin in the same step and the test relies on neither being reported first.
    GameObject* first = Box("First", {0, 1, 0}, {1, 1, 1}, true);
    GameObject* second = Box("Second", {0, 1, 0}, {1, 1, 1}, true);
    auto* p1 = first->AddComponent<ContactProbe>();
    auto* p2 = second->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    // Both handlers act, so whichever volume is told first changes the ball. Where the second
    // enter still arrives, the action runs twice.
    p1->onEnter = [&](Collider&) { GetParam().act(ball); };
    p2->onEnter = [&](Collider&) { GetParam().act(ball); };
    w.Step(5);
    // Whichever volume heard first acted; name them by who heard.
    ContactProbe* heard = p1->enters.size() == 1 ? p1 : p2;
    // If both heard one enter, p1 counts as the first; the expected numbers are then equal for
    // both, so the choice does not matter.
    ContactProbe* other = heard == p1 ? p2 : p1;
    EXPECT_EQ(heard->enters.size(), 1u);
    EXPECT_EQ(int(other->enters.size()), GetParam().secondEnters);
    EXPECT_EQ(int(heard->exits.size()), GetParam().firstExits);
    EXPECT_EQ(int(other->exits.size()), GetParam().secondExits);
}

// Disabling or hiding the ball cancels the second volume's enter, and so its exit too. Destroying
// or moving it leaves that enter standing, and an exit must follow.
INSTANTIATE_TEST_SUITE_P(
    Actions, ChangeInsideTrigger,
    ::testing::Values(TriggerAction{"disable_the_ball_collider",
                                    [](GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }, 0, 1, 0},
                      TriggerAction{"hide_the_ball", [](GameObject* b) { b->SetActive(false); }, 0, 1, 0},
                      TriggerAction{"destroy_the_ball", [](GameObject* b) { Destroy(b); }, 1, 1, 1},
                      TriggerAction{"move_the_ball_away",
                                    [](GameObject* b) { b->GetComponent<Rigidbody>()->SetPosition({10, 1, 0}); }, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fast ball against a pad swung by animation (a kinematic collider): both sides hear it, and
// the ball is pushed.
TEST(Contacts, PadSwungIntoTheBallCollidesOnBothSides) {
    World w;
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    GameObject* pad = Box("Pad", {-0.5f, 0.5f, 0}, {0.1f, 0.5f, 0.3f});
    pad->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* padProbe = pad->AddComponent<ContactProbe>();
    // The pad's face starts at x = -0.45 and meets the ball after about 21 of the 40 steps; the
    // rest keep pushing, which must not count as new collisions.
    for (int i = 0; i < 40; ++i) {
        pad->transform().SetPosition(pad->transform().position() + Vec3(0.02f, 0, 0));  // 4.8 m/s
        w.Step();
    }
    EXPECT_EQ(ballProbe->Collisions("Pad"), 1);
    EXPECT_EQ(padProbe->Collisions("Ball"), 1);
    // Neither side bounces (default material): the ball leaves with the pad's speed.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 4.8f, 0.05f) << "knocked on by the pad";
}

// At 40 m/s the ball covers about 0.17 m a step, more than the pad's 0.05 m thickness, so testing
// only end positions could miss the hit.
TEST(Contacts, FastBallAgainstAMovingKinematicPad) {
    World w;
    GameObject* pad = Box("Pad", {0, 0.5f, 0}, {0.05f, 0.5f, 2.0f});
    pad->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* padProbe = pad->AddComponent<ContactProbe>();
    GameObject* ball = Ball("Ball", {-3, 0.5f, 0});
    ball->GetComponent<SphereCollider>()->material = Bouncy(0.8f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({40, 0, 0});
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    for (int i = 0; i < 40; ++i) {
        // The pad slides along its own length, 0.4 m in all. Its half length is 1 m, so it is
        // still in front of the ball at the hit.
        pad->transform().SetPosition(pad->transform().position() + Vec3(0, 0, 0.01f));
        w.Step();
    }
    EXPECT_EQ(ballProbe->Collisions("Pad"), 1);
    EXPECT_EQ(padProbe->Collisions("Ball"), 1);
    EXPECT_LT(ball->transform().position().x, 0.0f) << "bounced back, not through";
}

// A contact callback that throws is logged once and swallowed; the next contacts still arrive.
// Two balls fall one after the other through a volume onto the ground.
TEST(Contacts, AThrowingCallbackIsLoggedAndLaterContactsStillArrive) {
    enum class Throws { TriggerEnter, TriggerExit, CollisionEnter };
    struct Case {
        const char* label;
        Throws throws;
    };
    const Case cases[] = {{"OnTriggerEnter", Throws::TriggerEnter},
                          {"OnTriggerExit", Throws::TriggerExit},
                          {"OnCollisionEnter", Throws::CollisionEnter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World w;
        LogCapture log;
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        auto* groundProbe = ground->AddComponent<ContactProbe>();
        GameObject* volume = Box("Volume", {0, 1, 0}, {2, 0.5f, 2}, true);
        auto* volumeProbe = volume->AddComponent<ContactProbe>();
        bool thrown = false;
        auto throwOnce = [&](Throws kind) {
            if (c.throws == kind && !thrown) {
                // Set before the throw, since nothing after it runs. The second ball then goes
                // through the same callback without an exception.
                thrown = true;
                throw std::runtime_error("boom");
            }
        };
        volumeProbe->onEnter = [&](Collider&) { throwOnce(Throws::TriggerEnter); };
        volumeProbe->onExit = [&](Collider&) { throwOnce(Throws::TriggerExit); };
        groundProbe->onCollision = [&](const Collision&) { throwOnce(Throws::CollisionEnter); };
        Ball("First", {0, 2, 0});
        ASSERT_NO_THROW(w.Step(240));
        // One metre aside, so it does not land on the first ball. Its centre is level with the
        // volume's side face at x = 1, so half the ball still passes through.
        Ball("Second", {1, 2, 0});
        ASSERT_NO_THROW(w.Step(240));
        EXPECT_TRUE(thrown);
        EXPECT_EQ(log.Count(std::string(c.label) + " failed: boom"), 1) << ::testing::PrintToString(log.Errors());
        // All three contacts of the second ball are checked in every case, so a throw in one
        // callback may not silence the others either.
        EXPECT_EQ(volumeProbe->Enters("Second"), 1);
        EXPECT_EQ(volumeProbe->Exits("Second"), 1);
        EXPECT_EQ(groundProbe->Collisions("Second"), 1);
    }
}

} // namespace
