/*
 * Drives an Animator through its public calls and checks state, clip time, events, blending, time
 * scale and curves. Most tests share a fixture whose small inline controller starts in Idle; the
 * others build their own engine and object. Time moves either through the runner, in steps of 1/60
 * s unless another is given, or by calling Advance directly. Parameters set between steps take
 * effect when the next step evaluates transitions, so tests set values first, step, and then read
 * the state. Expected times follow from the number of steps taken.
 */
#include <gtest/gtest.h>

#include "AnimTestUtil.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using namespace engine;
using animtest::EventProbe;

namespace {

// A clip of 1 s looping with an event at 0.5 s, plus a one-shot reached by a trigger.
constexpr const char* kSimple = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "flag", "type": "bool"},
                 {"name": "n", "type": "int"}, {"name": "speed", "type": "float"}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"name": "Tick", "time": 0.5}]},
    {"name": "Shot", "length": 2},
    {"name": "Fast", "length": 1, "loop": true},
    {"name": "Three", "length": 1, "loop": true}
  ],
  "transitions": [
    {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "go"}], "duration": 0.25},
    {"from": "Shot", "to": "Idle", "exitTime": 1.0},
    {"from": "*", "to": "Fast", "conditions": [{"parameter": "speed", "mode": "greater", "value": 2.5}]},
    {"from": "*", "to": "Three", "conditions": [{"parameter": "n", "mode": "equals", "value": 3},
                                                {"parameter": "flag"}]}
  ]
})";

// Gives each test a new engine and one object, Rig, carrying the animator and two probes. The raw
// pointers are borrowed: nothing here deletes what they point to, and they must not be used once
// the object is destroyed.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        controller = AnimatorController::Parse(kSimple, "simple");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the pointers without checking them.
        ASSERT_NE(controller, nullptr);
        obj = GameObject::Create("Rig");
        anim = obj->AddComponent<Animator>();
        anim->SetController(controller);
        tick = obj->AddComponent<EventProbe>("Tick");
        release = obj->AddComponent<EventProbe>("ThrowBall");
    }
    // Declared before the runner because members are built in declaration order and the runner
    // takes the engine. Both exist by the time SetUp creates the object.
    Engine engine;
    HeadlessRunner run{engine};
    std::shared_ptr<AnimatorController> controller;
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    EventProbe* tick = nullptr;
    EventProbe* release = nullptr;
};

// Conformance: setting a parameter the controller lacks is a silent no-op.
TEST_F(AnimatorFixture, UnknownParametersAreIgnoredWithoutError) {
    // Moves the clip off zero, to about 0.17, so that an accidental restart would show in the
    // comparison with before.
    run.Step(10);
    const float before = anim->NormalizedTime();
    LogCapture log;
    anim->SetTrigger("center");
    anim->SetBool("nosuch", true);
    anim->SetInteger("nosuch", 4);
    anim->SetFloat("nosuch", 1.0f);
    anim->ResetTrigger("nosuch");
    EXPECT_FALSE(anim->GetBool("nosuch"));
    EXPECT_EQ(anim->GetInteger("nosuch"), 0);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), before);
    run.Step(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorFixture, WrongTypeLogsOncePerParameter) {
    LogCapture log;
    // Five identical mistakes give one line and the SetFloat below gives the second, hence two
    // errors in all. The refused SetBool must also leave the trigger unset.
    for (int i = 0; i < 5; ++i) anim->SetBool("go", true);
    anim->SetFloat("n", 2.0f);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Animator on 'Rig': SetBool on parameter 'go' of type trigger");
    EXPECT_EQ(log.Errors()[1], "Animator on 'Rig': SetFloat on parameter 'n' of type int");
    EXPECT_FALSE(anim->GetTrigger("go"));
}

// Conformance: re-assigning the active controller every step never resets the state.
TEST_F(AnimatorFixture, ReassigningTheSameControllerChangesNothing) {
    anim->SetTrigger("go");
    for (int i = 0; i < 30; ++i) {
        anim->SetController(controller);
        run.Step(1);
    }
    EXPECT_EQ(anim->CurrentState(), "Shot");
    // Thirty steps are 0.5 s, a quarter of the 2 s clip. One step is worth about 0.008 here, well
    // over the tolerance, so the step that takes the transition must already count in full towards
    // Shot.
    EXPECT_NEAR(anim->NormalizedTime(), 30.0f / 60.0f / 2.0f, 1e-4f);
}

TEST_F(AnimatorFixture, TriggerStaysSetUntilATransitionConsumesIt) {
    anim->Play("Fast");
    anim->SetTrigger("go");  // Fast has no transition testing it
    run.Step(5);
    EXPECT_TRUE(anim->GetTrigger("go"));
    // Play moves to another state without clearing the pending trigger, so the first step in Idle
    // finds it still set, goes to Shot and uses it up.
    anim->Play("Idle");
    run.Step(1);
    EXPECT_EQ(anim->CurrentState(), "Shot");
    EXPECT_FALSE(anim->GetTrigger("go"));
}

TEST_F(AnimatorFixture, ExitTimeReturnsAfterTheClipAndCrossFadeIsReported) {
    anim->SetTrigger("go");
    run.Step(6);  // 0.1 s into Shot, inside the 0.25 s cross-fade
    AnimatorPose pose = anim->Pose();
    EXPECT_EQ(pose.state, "Shot");
    EXPECT_EQ(pose.previousState, "Idle");
    EXPECT_NEAR(pose.blend, 0.1f / 0.25f, 1e-3f);
    // Now 18 steps, or 0.3 s, into Shot and past the 0.25 s fade, so the pose no longer names a
    // previous state and the blend is full.
    run.Step(12);
    EXPECT_TRUE(anim->Pose().previousState.empty());
    EXPECT_FLOAT_EQ(anim->Pose().blend, 1.0f);
    run.RunFor(1.95);  // clip is 2 s: holds its end, then the exit-time transition fires
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

struct ConditionCase {
    const char* label;
    float speed;
    int n;
    bool flag;
    const char* expected;
};

// Greater is strict, so a speed of 2.5 does not pass the 2.5 threshold. Conditions listed on one
// transition must all hold: n at 3 without the flag stays in Idle, and so does the flag with n at
// 2.
TEST_F(AnimatorFixture, ConditionsOnIntsFloatsAndBoolsTable) {
    const ConditionCase cases[] = {
        {"float above threshold", 3.0f, 0, false, "Fast"},
        {"float at threshold stays", 2.5f, 0, false, "Idle"},
        {"int and bool both hold", 0, 3, true, "Three"},
        {"int without the bool", 0, 3, false, "Idle"},
        {"bool without the int", 0, 2, true, "Idle"},
    };
    for (const auto& c : cases) {
        // Brings the animator back to Idle, which later rows need after an earlier one has ended
        // in Fast or Three. All three parameters are then written again, so no value carries over
        // between rows.
        anim->Rebind();
        anim->SetFloat("speed", c.speed);
        anim->SetInteger("n", c.n);
        anim->SetBool("flag", c.flag);
        run.Step(2);
        EXPECT_EQ(anim->CurrentState(), c.expected) << c.label;
    }
}

// An any-state transition does not keep re-entering its own target while its condition holds.
TEST_F(AnimatorFixture, AnyStateDoesNotRestartItsTarget) {
    anim->SetFloat("speed", 5.0f);
    run.Step(30);
    EXPECT_EQ(anim->CurrentState(), "Fast");
    // Half a second of a 1 s clip. Re-entering Fast on every step would hold this near a single
    // step, about 0.017.
    EXPECT_NEAR(anim->NormalizedTime(), 30.0f / 60.0f, 1e-3f);
}

// Conformance: an event fires once per pass over its time, looping clips once per loop.
TEST_F(AnimatorFixture, EventFiresOncePerPass) {
    struct Case {
        double seconds;
        int expected;
    };
    // The times are totals from the start and the count is never reset. Events fall at 0.5, 1.5,
    // 2.5 and 3.5 s, so 3.6 s gives four. Each check sits at least 0.05 s, or three steps, away
    // from an event, so rounding to whole steps cannot change the result.
    const Case cases[] = {{0.45, 0}, {0.55, 1}, {1.45, 1}, {1.55, 2}, {3.6, 4}};
    double at = 0;
    for (const auto& c : cases) {
        run.RunFor(c.seconds - at);
        at = c.seconds;
        EXPECT_EQ(tick->count, c.expected) << "after " << c.seconds << " s";
    }
}

TEST_F(AnimatorFixture, LongFrameDeliversEveryPassItCrossed) {
    // No step has run before this, so the test depends on AddComponent having already called the
    // probe's Awake, where it binds the event.
    anim->Advance(3.0f);  // one update over three loops
    EXPECT_EQ(tick->count, 3);
}

TEST_F(AnimatorFixture, DisabledHandlerOrAnimatorReceivesNothing) {
    tick->SetEnabled(false);
    // Crosses the event at 0.5 s while the probe is off. The event is lost rather than queued,
    // since the count is still zero after the probe is enabled again.
    run.RunFor(0.6);
    EXPECT_EQ(tick->count, 0);
    tick->SetEnabled(true);
    anim->SetEnabled(false);
    // Would reach 1.6 s and cross the event at 1.5 s if the disabled animator were still
    // advancing.
    run.RunFor(1.0);
    EXPECT_EQ(tick->count, 0);
    anim->SetEnabled(true);  // component disable keeps the state
    EXPECT_NEAR(anim->NormalizedTime(), 0.6f, 0.02f);
}

TEST_F(AnimatorFixture, HidingTheObjectResetsUnlessAskedToKeepState) {
    for (bool keep : {false, true}) {
        anim->Rebind();
        anim->keepStateOnDisable = keep;
        anim->SetTrigger("go");
        // Two differs from the default of 0, so a reset is visible, yet does not meet the equals 3
        // condition that would lead to Three.
        anim->SetInteger("n", 2);
        run.Step(10);
        obj->SetActive(false);
        obj->SetActive(true);
        // Checked without a step in between: the reset, or the keeping of state, has to be
        // complete once the object is shown again.
        EXPECT_EQ(anim->CurrentState(), keep ? "Shot" : "Idle") << keep;
        EXPECT_EQ(anim->GetInteger("n"), keep ? 2 : 0) << keep;
    }
}

TEST_F(AnimatorFixture, HandlerThatDestroysTheObjectIsSafe) {
    obj->AddComponent<EventProbe>("Tick");
    auto* killer = obj->AddComponent<Component>();
    killer->BindAnimationEvent("Tick", [this] { Destroy(obj); });
    // The object is destroyed during event delivery at 0.5 s, while other Tick handlers are bound
    // to it. The remaining 1.5 s of steps would expose an update that still touched it.
    run.RunFor(2.0);
    EXPECT_EQ(GameObject::Find("Rig"), nullptr);
}

TEST(Animator, NoControllerIsHarmless) {
    Engine engine;
    HeadlessRunner run(engine);
    auto* a = GameObject::Create("Empty")->AddComponent<Animator>();
    LogCapture log;
    a->SetTrigger("bowl");
    run.Step(3);
    EXPECT_EQ(a->CurrentState(), "");
    EXPECT_TRUE(log.Lines().empty());
}

// Time-scale conformance: a normal animator freezes at time scale 0, an unscaled one runs on.
struct TimeCase {
    const char* label;
    AnimatorUpdateMode mode;
    float timeScale;
    float expectedSeconds;  // clip time after one second of frames
};

TEST(AnimatorTime, UpdateModeAgainstTimeScaleTable) {
    const TimeCase cases[] = {
        {"normal at scale 1", AnimatorUpdateMode::Normal, 1.0f, 1.0f},
        {"normal at scale 0 is frozen", AnimatorUpdateMode::Normal, 0.0f, 0.0f},
        {"normal at half speed", AnimatorUpdateMode::Normal, 0.5f, 0.5f},
        {"unscaled at scale 0 advances", AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f},
        {"unscaled ignores half speed", AnimatorUpdateMode::UnscaledTime, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        Engine engine;
        HeadlessRunner run(engine);
        auto* a = GameObject::Create("TimerAnim")->AddComponent<Animator>();
        // The clip is far longer than the one second played, so it cannot reach its end.
        // Multiplying normalized time by 10 turns it back into seconds: 0.05 at half speed is 0.5
        // s.
        a->SetController(AnimatorController::SingleState("Countdown", 10.0f, false));
        a->updateMode = c.mode;
        Time::timeScale = c.timeScale;
        run.RunFor(1.0);
        EXPECT_NEAR(a->NormalizedTime() * 10.0f, c.expectedSeconds, 1e-3f) << c.label;
    }
}

} // namespace

namespace {

// A speed-bar style animator: a looping fill curve, bound to a setter the UI owns.
TEST(AnimatorCurves, StateCurvesDriveBoundProperties) {
    auto ctl = AnimatorController::Parse(R"({
      "parameters": [{"name": "stop", "type": "trigger"}],
      "states": [
        {"name": "Fill", "length": 1, "loop": true, "curves": {"fillAmount": [[0, 0], [0.5, 1], [1, 0]]}},
        {"name": "Held", "length": 1}
      ],
      "transitions": [{"from": "Fill", "to": "Held", "conditions": [{"parameter": "stop"}]}]
    })", "bar");
    ASSERT_NE(ctl, nullptr);
    Engine engine;
    // A step of 0.125 s is exact in binary, so four steps land precisely on the key at 0.5 s and
    // eight on the loop point.
    HeadlessRunner run(engine, 0.125);
    auto* a = GameObject::Create("SpeedBar")->AddComponent<Animator>();
    a->SetController(ctl);
    // Lies outside the curve's range of 0 to 1, so a setter that was never called cannot pass for
    // a curve value.
    float fill = -1;
    a->BindProperty("fillAmount", [&](float v) { fill = v; });
    struct Case {
        int frames;
        float expected;
    };
    // Flat-tangent keys: 0 → 1 → 0, easing at each key (half way between keys is 0.5).
    const Case cases[] = {{4, 1.0f}, {4, 0.0f}, {2, 0.5f}, {2, 1.0f}};
    // Playback continues from row to row: the totals are 4, 8, 10 and 12 steps, which is 0.5, 1.0,
    // 1.25 and 1.5 s into the looping clip.
    for (const auto& c : cases) {
        run.Step(c.frames);
        EXPECT_NEAR(fill, c.expected, 1e-5f);
    }
    EXPECT_NEAR(a->CurveValue("fillAmount"), 1.0f, 1e-5f);
    EXPECT_EQ(a->CurveValue("other", 7.0f), 7.0f);
    a->SetTrigger("stop");
    run.Step(1);
    EXPECT_EQ(a->CurrentState(), "Held");
    EXPECT_NEAR(fill, 1.0f, 1e-5f);  // a state without the curve leaves the property alone
    // CurveValue reads the current state's curves, not the bound property, so it returns the
    // fallback here although fill still holds 1.
    EXPECT_EQ(a->CurveValue("fillAmount", -2.0f), -2.0f);
}

TEST(AnimatorCurves, BrokenCurveIsRefused) {
    LogCapture log;
    // The key has a time but no value. The two tangents may be left out, as the fillAmount keys
    // above show.
    EXPECT_EQ(AnimatorController::Parse(R"({"states": [{"name": "S", "curves": {"a": [[0]]}}]})", "t"), nullptr);
    EXPECT_TRUE(log.Contains("animator controller t: curve 'a' keys are [time, value, in, out]"));
}

} // namespace
