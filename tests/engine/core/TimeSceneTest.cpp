/*
 * Drives the engine frame by frame and checks what its clock, physics steps and scene loads do to
 * live components. Components built by a test record what they see, and the test then compares
 * those records with exact frame counts. The runner supplies frames of a set length, 1/60 s unless
 * changed, while calls to the engine's own Frame pass in a chosen length. Scene registrations
 * outlive a load, so tests that register scenes unregister them at the end. The random number test
 * stands apart and needs no engine.
 */
#include "CoreFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
// The counter is shared by all instances and outlives any object a scene load deletes, so a test
// that reads it has to reset it first. A lastDelta of -1 means no Update has run, which keeps that
// case distinct from a real delta of 0.
struct Probe : Component {
    static inline int liveUpdates = 0;
    float lastDelta = -1;
    void Update() override {
        ++liveUpdates;
        lastDelta = Time::deltaTime;
    }
};
} // namespace

TEST_F(CoreTest, TimeScaleZeroStopsStepsButNotUpdates) {
    auto* r = GameObject::Create("R");
    auto* rec = r->AddComponent<Recorder>(&j);
    auto* p = r->AddComponent<Probe>();
    Time::timeScale = 0;
    runner.Step(30);
    EXPECT_EQ(rec->fixedUpdates, 0);
    EXPECT_EQ(rec->updates, 30);
    EXPECT_EQ(p->lastDelta, 0.0f);
    EXPECT_EQ(Time::time, 0.0);
    // Real time ignores the scale: 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.5, 1e-9);
    Time::timeScale = 1;
    runner.RunFor(1.0);
    // One second is 60 frames at four physics steps each, so 240. The margin of one leaves room
    // for rounding in the accumulated time.
    EXPECT_NEAR(rec->fixedUpdates, 240, 1);
    EXPECT_FLOAT_EQ(p->lastDelta, 1.0f / 60.0f);
}

TEST_F(CoreTest, DeltaTimeIsClampedAndBadScalesAreRejected) {
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    engine.Frame(2.0);  // a two-second hitch
    EXPECT_FLOAT_EQ(p->lastDelta, Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
    // The field takes the bad value as written; the frame that follows turns it into 0 and logs
    // one error.
    Time::timeScale = -3;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CoreTest, AsyncLoadHoldsAtNinetyPercentWhileTheOldSceneRuns) {
    Probe::liveUpdates = 0;
    SceneManager::Register(1, {"Menu", [] { GameObject::Create("MenuThing")->AddComponent<Probe>(); }});
    SceneManager::Register(2, {"Match", [] { GameObject::Create("Pitch"); }, 6});
    SceneManager::LoadScene(1);
    // A Ref turns false once its object is gone, so it can still be tested after the scene switch.
    Ref<GameObject> menuThing = GameObject::Find("MenuThing");
    auto op = SceneManager::LoadSceneAsync(2);
    // Cleared before any frame runs, so the load cannot activate before the test has looked at the
    // waiting state.
    op->allowSceneActivation = false;
    runner.Step(20);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(Probe::liveUpdates, 20) << "the old scene keeps updating";
    op->allowSceneActivation = true;
    runner.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_FALSE(menuThing);
    EXPECT_NE(GameObject::Find("Pitch"), nullptr);
    SceneManager::Unregister(1);
    SceneManager::Unregister(2);
}

TEST_F(CoreTest, SceneLoadAwakesEverythingBeforeAnyOnEnableAndTearsDownTheOld) {
    SceneManager::Register(1, {"A", [&] {
                                   GameObject::Create("x")->AddComponent<Recorder>(&j, "x");
                                   GameObject::Create("y")->AddComponent<Recorder>(&j, "y");
                               }});
    SceneManager::Register(2, {"B", [] {}});
    SceneManager::LoadScene(1);
    // Outside a frame LoadScene finishes before it returns, so the journal can be read without a
    // step.
    EXPECT_EQ(j, (std::vector<std::string>{"x.Awake", "y.Awake", "x.OnEnable", "y.OnEnable"}));
    j.clear();
    SceneManager::LoadScene(2);
    EXPECT_EQ(j, (std::vector<std::string>{"x.OnDisable", "y.OnDisable", "x.OnDestroy", "y.OnDestroy"}));
    EXPECT_EQ(engine.activeScene().objectCount(), 0u);
    SceneManager::LoadScene(9);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"LoadScene: no scene registered with build index 9"});
    SceneManager::Unregister(1);
    SceneManager::Unregister(2);
}

TEST(RandomTest, RangesAndDeterminism) {
    Random::Seed(7);
    // The starting values lie outside the drawn ranges, so the first draw replaces them.
    int lo = 100, hi = -100, exclusiveMax = -100;
    float fmin = 10, fmax = -10;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::RangeInclusive(1, 7);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // The integer Range leaves out its upper bound, so 8 gives at most 7, whereas
        // RangeInclusive can return its own 7.
        exclusiveMax = std::max(exclusiveMax, Random::Range(1, 8));
        float f = Random::Range(5.0f, 2.0f);  // either bound may be the larger
        fmin = std::min(fmin, f);
        fmax = std::max(fmax, f);
    }
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 7);
    EXPECT_EQ(exclusiveMax, 7);
    EXPECT_GE(fmin, 2.0f);
    EXPECT_LE(fmax, 5.0f);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::Seed(99);
    int a = Random::Range(0, 1000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

namespace {
// Records the game time each physics step sees, and schedules from the first step.
struct StepClock : Component {
    std::vector<double> seen;
    std::vector<std::string>* ran = nullptr;
    void FixedUpdate() override {
        seen.push_back(Time::time);
        // The first step is at 1/256 s. Counted from the frame's start at 0, the delay would end
        // at 4/256 s, which is still frame 1, so the frame number in the text tells the two apart.
        if (seen.size() == 1) Invoke([this] { ran->push_back("invoke@" + std::to_string(Time::frameCount)); }, 1.0f / 64.0f);
    }
};
} // namespace

// Inside a physics step the game time is that step's own time (the time it advances the world
// to), so waits and invokes started in it measure from the step, not from the frame's start.
TEST_F(CoreTest, TimeInsideAPhysicsStepIsThatStepsTime) {
    // Four steps per frame, in binary fractions so the step count is exact.
    runner.SetFrameSeconds(1.0 / 64.0);
    Time::fixedDeltaTime = 1.0f / 256.0f;
    std::vector<std::string> ran;
    auto* c = GameObject::Create("Clock")->AddComponent<StepClock>();
    // Set before any frame runs, because the invoke writes through this pointer.
    c->ran = &ran;
    runner.Step(2);
    ASSERT_EQ(c->seen.size(), 8u);
    for (size_t i = 0; i < c->seen.size(); ++i) EXPECT_EQ(c->seen[i], double(i + 1) / 256.0) << i;
    EXPECT_EQ(Time::time, 2.0 / 64.0) << "outside the steps, the frame's time";
    // Started at 1/256 s with a 1/64 s delay: due at 5/256 s, so in frame 2, not frame 1.
    EXPECT_EQ(ran, std::vector<std::string>{"invoke@2"});
}
