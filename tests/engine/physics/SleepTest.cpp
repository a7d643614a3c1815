// Bodies at rest sleep (they cost nothing per step) and wake for everything that would move them:
// a ball, a push from the game, a teleport, their support going away, a mover, a falling body.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

using namespace phystest;

namespace {

// Metres. The tops, drops and volumes below are placed relative to it, with the ground's top at y
// = 0.
constexpr float kPostHeight = 0.7f;

// A thin post standing on the ground with a light cap across its top, as a stack that must sleep
// and wake as one.
struct Stack {
    GameObject* ground;
    GameObject* post;
    GameObject* cap;
    Rigidbody* postBody;
    Rigidbody* capBody;
};

// Nothing here has to settle far: the ground's top is y = 0, the post fills 0 to 0.7, and the cap,
// centred at 0.71 and 0.02 thick, starts with its underside exactly on the post.
Stack MakeStack() {
    Stack s;
    s.ground = Box("Ground", {0, -0.5f, 0}, {6, 1, 6});
    s.post = GameObject::Create("Post");
    auto* c = s.post->AddComponent<BoxCollider>();
    c->size = {0.04f, kPostHeight, 0.04f};
    // Raising the box by half its height puts the post's origin at its foot, so a position with y
    // = 0 stands it on the ground. Code that needs its middle must add half the height along its
    // up axis.
    c->center = {0, kPostHeight / 2, 0};
    s.postBody = s.post->AddComponent<Rigidbody>();
    s.postBody->SetMass(0.3f);
    s.cap = Box("Cap", {0, kPostHeight + 0.01f, 0}, {0.11f, 0.02f, 0.02f});
    s.capBody = s.cap->AddComponent<Rigidbody>();
    // The masses set what the impulses below do: 0.6 on the 0.3 kg post gives 2 m/s, while 0.02 on
    // this cap already gives 1 m/s.
    s.capBody->SetMass(0.02f);
    return s;
}

// Steps until both bodies sleep; false if they never do within `seconds`.
bool SettleAsleep(World& w, const Stack& s, float seconds = 3) {
    // Counts steps at 240 to the second, so the default 3 seconds allows 720.
    for (int i = 0; i < int(seconds * 240); ++i) {
        w.Step();
        // Both must be asleep after the same step; one asleep beside one awake does not count. It
        // returns at once, so the caller gets the stack in the first step of its sleep.
        if (s.postBody->IsSleeping() && s.capBody->IsSleeping()) return true;
    }
    return false;
}

TEST(Sleep, AStackAtRestFallsAsleepAndStaysExactlyWhereItStood) {
    World w;
    Stack s = MakeStack();
    ASSERT_TRUE(SettleAsleep(w, s)) << "the stack never slept";
    // The ground has a collider but no Rigidbody, so only the post and the cap are counted.
    EXPECT_EQ(PhysicsWorld::Get().Stats().sleepingBodies, 2);
    const Vec3 post = s.post->transform().position(), cap = s.cap->transform().position();
    const uint64_t version = s.cap->transform().version();
    w.Step(240);
    EXPECT_TRUE(s.postBody->IsSleeping());
    // Compared exactly, with no tolerance: even a tiny drift during the second asleep fails.
    EXPECT_EQ(s.post->transform().position(), post);
    EXPECT_EQ(s.cap->transform().position(), cap);
    EXPECT_EQ(s.cap->transform().version(), version) << "a sleeping body's transform is left alone";
    EXPECT_EQ(s.capBody->velocity(), Vec3(0));
    // A post that had toppled and then slept on the ground would pass the checks above; this one
    // rules that out.
    EXPECT_NEAR(s.post->transform().up().y, 1, 1e-4f) << "it slept standing";
}

TEST(Sleep, ASlidingBodySleepsOnlyOnceItHasStopped) {
    World w;
    // Sliding to a stop on a slippery floor: it must not freeze while it still slides.
    auto slippery = Bouncy(0, PhysicMaterialCombine::Average, 0.05f);
    // With friction 0.05 on both surfaces the crate slows at about 0.49 m/s². From 0.6 m/s it
    // stops after roughly 1.2 s and 0.37 m, well inside the 4 s loop and beyond the 0.2 m asked
    // for at the end.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40})->GetComponent<Collider>()->material = slippery;
    GameObject* box = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    box->GetComponent<Collider>()->material = slippery;
    auto* rb = box->AddComponent<Rigidbody>();
    w.Step(60);
    rb->SetVelocity({0.6f, 0, 0});
    // Negative means it has not slept yet. Zero is a valid result, so the loop and the assertion
    // both test the sign.
    float sleptAtSpeed = -1;
    for (int i = 0; i < 240 * 4 && sleptAtSpeed < 0; ++i) {
        // Read before the step, because a body that has just gone to sleep reports zero velocity
        // and would hide a freeze in mid-slide.
        const float before = glm::length(rb->velocity());
        w.Step();
        if (rb->IsSleeping()) sleptAtSpeed = before;
    }
    ASSERT_GE(sleptAtSpeed, 0) << "it never slept once stopped";
    EXPECT_LT(sleptAtSpeed, PhysicsWorld::Get().sleep().linearSpeed);
    EXPECT_GT(box->transform().position().x, 0.2f) << "it slid before it slept";
}

// What must follow for the post and for the cap.
enum Then { kStays, kMoves, kEither };

struct WakeCase {
    const char* name;
    // Runs once on the sleeping stack and may step the world itself; the test's own second of
    // steps comes afterwards.
    std::function<void(World&, Stack&)> act;
    Then post, cap;
    bool capFromWhereItWasPut = false;  // the act puts the cap somewhere: measure from there
};

// The limits leave a gap on purpose-built ground: a move between 1 cm and 5 cm fails either
// expectation, and kEither checks nothing.
void Check(Then then, float moved, const char* what) {
    if (then == kMoves) EXPECT_GT(moved, 0.05f) << "the " << what << " stayed asleep";
    if (then == kStays) EXPECT_LT(moved, 0.01f) << "the " << what << " moved";
}

class Waking : public ::testing::TestWithParam<WakeCase> {};

TEST_P(Waking, TheSleepingStackMovesAsItWouldAwake) {
    World w;
    Stack s = MakeStack();
    ASSERT_TRUE(SettleAsleep(w, s));
    // Follows the post's middle, not its origin. A post that topples about its foot may hardly
    // move the foot, but its middle goes from 0.35 m up to nearly the ground and about as far
    // sideways.
    const Vec3 post = s.post->transform().position() + s.post->transform().up() * (kPostHeight / 2);
    Vec3 cap = s.cap->transform().position();
    GetParam().act(w, s);
    // Without this, the jump of a teleport would itself count as movement, and a cap left hanging
    // asleep in the air would pass as awake.
    if (GetParam().capFromWhereItWasPut) cap = s.cap->transform().position();
    w.Step(240);
    const Vec3 postNow = s.post->transform().position() + s.post->transform().up() * (kPostHeight / 2);
    const float postMoved = glm::length(postNow - post), capMoved = glm::length(s.cap->transform().position() - cap);
    Check(GetParam().post, postMoved, "post");
    Check(GetParam().cap, capMoved, "cap");
}

// Kinematic, so it moves only where its transform is set and the stack cannot push it back.
GameObject* Mover(const Vec3& at) {
    GameObject* g = Box("Mover", at, {0.3f, 0.3f, 0.3f});
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Waking,
    ::testing::Values(
        WakeCase{"ball_hits_the_post",
                 [](World&, Stack&) { Ball("Ball", {0, 0.3f, -1.5f})->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20}); }, kMoves, kMoves},
        WakeCase{"ball_hits_the_cap",
                 [](World&, Stack&) {
                     // The ball's centre is at 0.745 and its radius 0.036, so its lowest point is
                     // at 0.709: below the cap's top at 0.72 but clear of the post's at 0.70.
                     auto* rb = Ball("Ball", {0, kPostHeight + 0.045f, -1.5f})->GetComponent<Rigidbody>();
                     // The 1.5 m flight takes 0.075 s, in which gravity would drop the ball almost
                     // 3 cm and bring it down onto the post as well.
                     rb->SetUseGravity(false);
                     rb->SetVelocity({0, 0, 20});
                 },
                 kEither, kMoves},
        WakeCase{"impulse_on_the_post",
                 [](World&, Stack& s) { s.postBody->AddForce({0, 0, 0.6f}, ForceMode::Impulse); }, kMoves, kMoves},
        WakeCase{"velocity_on_the_cap", [](World&, Stack& s) { s.capBody->SetVelocity({0, 1.5f, 1.5f}); }, kEither, kMoves},
        WakeCase{"cap_teleported_up", [](World&, Stack& s) { s.cap->transform().SetPosition({1, 1.5f, 0}); }, kStays, kMoves, true},
        WakeCase{"ground_disabled", [](World&, Stack& s) { s.ground->GetComponent<Collider>()->SetEnabled(false); }, kMoves, kMoves},
        WakeCase{"ground_moved_away", [](World&, Stack& s) { s.ground->transform().SetPosition({0, -0.5f, 10}); }, kMoves, kMoves},
        WakeCase{"ground_ignored",
                 [](World&, Stack& s) {
                     // Nothing is moved or disabled here; only the contact between this pair goes,
                     // and that alone has to wake the stack.
                     PhysicsWorld::Get().IgnoreCollision(s.post->GetComponent<Collider>(), s.ground->GetComponent<Collider>());
                 },
                 kMoves, kMoves},
        WakeCase{"post_taken_away", [](World&, Stack& s) { s.post->SetActive(false); }, kStays, kMoves},
        WakeCase{"post_teleported_away_by_its_transform",
                 [](World&, Stack& s) { s.post->transform().SetPosition({2, 0, 0}); }, kEither, kMoves},
        WakeCase{"post_teleported_away_by_its_body", [](World&, Stack& s) { s.postBody->SetPosition({0, 0, 2}); },
                 kEither, kMoves},
        WakeCase{"gravity_turned_sideways", [](World&, Stack&) { PhysicsWorld::Get().SetGravity({0, -9.81f, 6}); }, kMoves, kMoves},
        WakeCase{"kinematic_mover_pushes_the_post",
                 [](World& w, Stack&) {
                     GameObject* m = Mover({0, 0.3f, -0.6f});
                     for (int i = 0; i < 120; ++i) {
                         // Advances 6 mm a step, or 1.44 m/s, so it pushes as a moving body
                         // instead of being put in place. Its front face starts at z = -0.45 and
                         // reaches the post's at -0.02 after about 72 of the 120 steps.
                         m->transform().SetPosition({0, 0.3f, -0.6f + i * 0.006f});
                         w.Step();
                     }
                 },
                 kMoves, kMoves},
        WakeCase{"box_dropped_on_the_cap",
                 [](World&, Stack&) {
                     // Falls 0.48 m onto the cap. The 0.03 offset keeps its centre over the cap,
                     // which reaches 0.055, but outside the post's half width of 0.02, so the load
                     // tips the stack.
                     GameObject* b = Box("Dropped", {0.03f, 1.3f, 0}, {0.2f, 0.2f, 0.2f});
                     b->AddComponent<Rigidbody>()->SetMass(1.0f);
                 },
                 kMoves, kMoves},
        WakeCase{"nothing_happens", [](World&, Stack&) {}, kStays, kStays}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sleep, TheStackWakesAndFallsAsleepAgain) {
    World w;
    Stack s = MakeStack();
    ASSERT_TRUE(SettleAsleep(w, s));
    // 1 m/s upwards lifts the cap about 5 cm for a fifth of a second.
    s.capBody->AddForce({0, 0.02f, 0}, ForceMode::Impulse);  // a hop, back onto the post
    w.Step();
    EXPECT_FALSE(s.capBody->IsSleeping());
    EXPECT_FALSE(s.postBody->IsSleeping()) << "what the cap rests on wakes with it";
    EXPECT_TRUE(SettleAsleep(w, s)) << "asleep again once at rest";
}

// A box resting on a kinematic platform sleeps while the platform is idle, like one on the ground,
// and wakes and rides along once the platform moves again.
TEST(Sleep, ABodyOnAnIdleKinematicPlatformSleepsAndWakesWhenItMoves) {
    World w;
    GameObject* platform = Box("Platform", {0, -0.1f, 0}, {3, 0.2f, 3});
    platform->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Starts 10 cm above the platform, so it has to land and come to rest before it can sleep.
    GameObject* box = Box("Crate", {0, 0.25f, 0}, {0.3f, 0.3f, 0.3f});
    auto* rb = box->AddComponent<Rigidbody>();
    bool slept = false;
    for (int i = 0; i < 240 * 3 && !slept; ++i) {
        w.Step();
        slept = rb->IsSleeping();
    }
    EXPECT_TRUE(slept) << "the idle platform kept the box awake";
    const Vec3 at = box->transform().position();
    // The platform drops away under it: it wakes and falls after it.
    for (int i = 1; i <= 60; ++i) {
        // The platform sinks at 2.4 m/s, faster than the box falls for nearly all of the 60 steps.
        // Free fall over that quarter second is about 0.31 m against the 0.3 m required, so waking
        // even a few steps late fails.
        platform->transform().SetPosition({0, -0.1f - i * 0.01f, 0});
        w.Step();
    }
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(box->transform().position().y, at.y - 0.3f) << "left floating over the platform";
}

TEST(Sleep, WakeUpWakesAndASleepingBodyStillFillsATriggerPlacedOverIt) {
    World w;
    Stack s = MakeStack();
    ASSERT_TRUE(SettleAsleep(w, s));
    s.capBody->WakeUp();
    EXPECT_FALSE(s.capBody->IsSleeping());
    ASSERT_TRUE(SettleAsleep(w, s));
    // Added only once the stack sleeps, so the landing and settling contacts are not in its
    // counts.
    auto* probe = s.cap->AddComponent<ContactProbe>();
    Box("Volume", {0, kPostHeight, 0}, {1, 1, 1}, true);
    w.Step(2);
    EXPECT_EQ(probe->Enters("Volume"), 1);
    EXPECT_TRUE(s.capBody->IsSleeping()) << "a trigger does not push, so it does not wake";
    EXPECT_EQ(probe->collisions.size(), 0u) << "resting contacts are not entered again while asleep";
}

// A sleeping body's overlaps with volumes are remembered rather than tested every step: whatever
// moves, the volume or the body, is tested again.
struct VolumeCase {
    const char* name;
    Vec3 volumeAt;                                  // placed once the stack sleeps
    std::function<void(World&, Stack&, GameObject&)> act;
    // Exact totals: a repeated enter or exit fails as surely as a missing one.
    int enters, exits;                              // what the cap hears in all
};

class VolumeOverSleeper : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeOverSleeper, EntersAndExitsFollowWhatMoved) {
    World w;
    Stack s = MakeStack();
    ASSERT_TRUE(SettleAsleep(w, s));
    auto* probe = s.cap->AddComponent<ContactProbe>();
    GameObject* volume = Box("Volume", GetParam().volumeAt, {0.5f, 0.3f, 0.5f}, true);
    // Lets an overlap at the starting place be entered before the act, so that a later exit has an
    // enter to follow.
    w.Step(30);
    GetParam().act(w, s, *volume);
    w.Step(120);
    EXPECT_EQ(probe->Enters("Volume"), GetParam().enters);
    EXPECT_EQ(probe->Exits("Volume"), GetParam().exits);
}

// The volume moves in some cases and the cap in others. In volume_grown_over_it no transform
// changes, only the collider's size: from x 0.35 to 0.85, clear of the cap, to -0.4 to 1.6, over
// it.
INSTANTIATE_TEST_SUITE_P(
    Moves, VolumeOverSleeper,
    ::testing::Values(
        VolumeCase{"left_alone", {0, kPostHeight, 0}, [](World& w, Stack&, GameObject&) { w.Step(480); }, 1, 0},
        VolumeCase{"volume_moved_away", {0, kPostHeight, 0},
                   [](World&, Stack&, GameObject& v) { v.transform().SetPosition({2, kPostHeight, 0}); }, 1, 1},
        VolumeCase{"volume_moved_onto_it", {2, kPostHeight, 0},
                   [](World&, Stack&, GameObject& v) { v.transform().SetPosition({0, kPostHeight, 0}); }, 1, 0},
        VolumeCase{"volume_grown_over_it", {0.6f, kPostHeight, 0},
                   [](World&, Stack&, GameObject& v) { v.GetComponent<BoxCollider>()->size = {2, 0.3f, 0.5f}; }, 1, 0},
        VolumeCase{"cap_teleported_out", {0, kPostHeight, 0},
                   [](World&, Stack& s, GameObject&) { s.cap->transform().SetPosition({1.5f, 2, 0}); }, 1, 1},
        // Within the turned volume's bounds but clear of the volume: the overlap test must run.
        VolumeCase{"cap_teleported_to_a_corner_of_a_turned_volume", {0, kPostHeight, 0},
                   [](World& w, Stack& s, GameObject& v) {
                       // Turned by 45 degrees, the volume's bounds reach 0.354 along x and z, but
                       // its faces stay 0.25 from the centre. The point (0.3, 0.3) is inside those
                       // bounds yet 0.42 out along the face's normal, too far for the cap to
                       // touch.
                       v.transform().SetRotation(math::Euler(0, 45, 0));
                       // The cap is still at the centre during these steps. If the turn alone
                       // caused an exit and a new enter, both totals would come to two.
                       w.Step(30);
                       // Keeps the cap at the corner; falling, it would soon leave the bounds too
                       // and no longer exercise the overlap test.
                       s.capBody->SetUseGravity(false);
                       s.cap->transform().SetPosition({0.3f, kPostHeight, 0.3f});
                   },
                   1, 1},
        VolumeCase{"cap_knocked_out", {0, kPostHeight, 0},
                   [](World&, Stack& s, GameObject&) { s.capBody->AddForce({0, 0, 0.1f}, ForceMode::Impulse); }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sleep, SwitchedOffNothingSleepsAndBadSettingsAreRefused) {
    World w;
    LogCapture log;
    SleepSettings bad;
    bad.delay = -1;
    PhysicsWorld::Get().SetSleep(bad);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(),
              "Physics sleep settings are not valid (speeds and delay must be finite and not negative); keeping the old ones");
    // Compared with the default because no valid settings have been applied in this test yet.
    EXPECT_EQ(PhysicsWorld::Get().sleep().delay, SleepSettings{}.delay);

    Stack s = MakeStack();
    // Sleep must be reached first, so that switching it off finds bodies to wake.
    ASSERT_TRUE(SettleAsleep(w, s));
    SleepSettings off;
    off.enabled = false;
    PhysicsWorld::Get().SetSleep(off);
    w.Step();
    EXPECT_FALSE(s.postBody->IsSleeping()) << "switching sleep off wakes the sleepers";
    EXPECT_FALSE(SettleAsleep(w, s, 2));
    // SettleAsleep also returns false when just one of the two sleeps; the count shows that
    // neither does.
    EXPECT_EQ(PhysicsWorld::Get().Stats().sleepingBodies, 0);
}

} // namespace
