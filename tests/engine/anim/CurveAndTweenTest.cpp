/*
 * Checks curve evaluation, easing functions and tween playback against values worked out by hand.
 * The curve and easing tests call their functions directly and need no engine. The tween tests
 * share a fixture that owns an engine and a headless runner: a tween is configured before the
 * first step, the runner advances time, and the result is read back from the transform or a
 * callback. Moves run linearly from x = 0 to 10, so x is ten times the progress through a pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct CurveCase {
    const char* label;
    AnimationCurve curve;
    float t;
    float expected;
};

// Keys are {time, value, in tangent, out tangent} and segments are cubic Hermite. Ease in-out at
// 0.25 gives 3·0.0625 − 2·0.015625 = 0.15625. At mid-segment of length 1 an out tangent weighs
// 0.125 and an in tangent −0.125, so a lone out tangent of 4 gives 0.5, while 2 and 2 cancel to 0.
// Ping-pong over 2 s has a 4 s cycle: 7.5 becomes 3.5, mirrors to 0.5 and evaluates to 0.25.
TEST(AnimationCurve, EvaluateTable) {
    AnimationCurve looped = AnimationCurve::Linear(0, 0, 2, 1);
    looped.postWrap = CurveWrap::Loop;
    AnimationCurve pingPong = AnimationCurve::Linear(0, 0, 2, 1);
    pingPong.postWrap = CurveWrap::PingPong;
    const float inf = std::numeric_limits<float>::infinity();
    const CurveCase cases[] = {
        {"empty curve", AnimationCurve(), 0.5f, 0.0f},
        {"single key", AnimationCurve({{1, 7, 0, 0}}), 5.0f, 7.0f},
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 1), 1.0f, 0.5f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 1), 0.5f, 0.25f},
        {"clamped before", AnimationCurve::Linear(0, 0, 2, 1), -3.0f, 0.0f},
        {"clamped after", AnimationCurve::Linear(0, 0, 2, 1), 9.0f, 1.0f},
        {"ease in-out is slow at the start", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"exact key", AnimationCurve({{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 1, 0, 0}}), 1.0f, 3.0f},
        {"tangents bend the segment", AnimationCurve({{0, 0, 0, 2}, {1, 0, 2, 0}}), 0.5f, 0.0f},
        {"outgoing tangent only", AnimationCurve({{0, 0, 0, 4}, {1, 0, 0, 0}}), 0.5f, 0.5f},
        {"loop wraps", looped, 3.0f, 0.5f},
        {"ping-pong mirrors", pingPong, 3.0f, 0.5f},
        {"ping-pong far", pingPong, 7.5f, 0.25f},
        {"infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 5, inf, 0}}), 0.9f, 1.0f},
        {"keys given out of order are sorted", AnimationCurve({{2, 1, 0, 0}, {0, 0, 0, 0}}), 2.0f, 1.0f},
        {"constant", AnimationCurve::Constant(0, 1, 0.3f), 0.7f, 0.3f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f) << c.label;
}

TEST(AnimationCurve, ParseJsonAndRefuseBrokenKeys) {
    auto ok = AnimationCurve::Parse(R"({"keys": [[0, 0], [1, 2, 0, 0]], "wrap": "loop"})");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->length(), 2);
    // Looping turns 1.5 into 0.5, halfway from 0 to 2. The result is exactly 1 because the
    // tangents left out of the first key count as flat; a slope there would shift it.
    EXPECT_NEAR(ok->Evaluate(1.5f), 1.0f, 1e-4f);
    const char* bad[] = {"[[0]]", R"({"keys": [[0, "a"]]})", R"({"keys": [], "wrap": "spiral"})", "nope"};
    for (const char* b : bad) {
        // A new capture per input keeps the count to that input's own errors: one refusal, one
        // line.
        LogCapture log;
        EXPECT_EQ(AnimationCurve::Parse(b, "c"), nullptr) << b;
        EXPECT_EQ(log.Errors().size(), 1u) << b;
    }
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by its integer values, so it relies on Linear being first, OutElastic last
    // and no gaps between. An ease added after OutElastic would not be covered until this bound
    // moves.
    for (int e = int(Ease::Linear); e <= int(Ease::OutElastic); ++e) {
        EXPECT_NEAR(ApplyEase(Ease(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(ApplyEase(Ease(e), 1.0f), 1.0f, 1e-5f) << e;
        EXPECT_NEAR(ApplyEase(Ease(e), 2.0f), 1.0f, 1e-5f) << "clamped " << e;
    }
    EXPECT_LT(ApplyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

class TweenFixture : public ::testing::Test {
protected:
    // Leaves the tween unstarted by hand: it begins on its own once the runner steps, so callers
    // can still change loops, delay or time scale handling first.
    Tween* MakeMove(float duration = 1.0f) {
        GameObject* g = GameObject::Create("Mover");
        Tween* t = g->AddComponent<Tween>();
        t->property = TweenProperty::Position;
        t->from = {0, 0, 0};
        t->to = {10, 0, 0};
        t->duration = duration;
        t->ease = Ease::Linear;
        return t;
    }
    float X(Tween* t) { return t->transform().position().x; }
    Engine engine;
    // Declared after the engine because it is built from a reference to it; members are
    // constructed in this order and destroyed in reverse.
    HeadlessRunner run{engine};
};

TEST_F(TweenFixture, AutoplaysAndPausesRewindsRestarts) {
    Tween* t = MakeMove();
    run.RunFor(0.5);
    // At 10 units per second, 0.2 units allows for 0.02 s of frame rounding.
    EXPECT_NEAR(X(t), 5.0f, 0.2f);
    t->Pause();
    float held = X(t);
    run.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(t), held);
    t->Play();
    // Longer than the half second left, so the tween must stop at its end value instead of running
    // past it; hence the exact comparison next.
    run.RunFor(1.0);
    EXPECT_FLOAT_EQ(X(t), 10.0f);
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(t->isPlaying());
    t->Play();  // a finished tween stays finished until restarted
    run.Step(2);
    EXPECT_FLOAT_EQ(X(t), 10.0f);
    t->Rewind();
    // Read without a step in between: Rewind writes the start value at once, then leaves the tween
    // stopped.
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FALSE(t->isPlaying());
    run.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    t->Restart();
    run.RunFor(0.25);
    EXPECT_NEAR(X(t), 2.5f, 0.2f);
}

struct LoopCase {
    const char* label;
    TweenLoop type;
    int loops;
    // Counted from the end of the delay, not from the tween's creation.
    double seconds;
    float expectedX;
    bool complete;
};

TEST_F(TweenFixture, LoopsDelayAndEndStatesTable) {
    // With 1 s passes, incremental after 2.5 s stands at 2.5 · 10 = 25, and endless restart after
    // 10.25 s is 0.25 into a pass, so 2.5. Restart and yoyo both read 5 at 1.5 s; their end
    // states, 10 and 0, tell them apart. A loop count of -1 does not complete.
    const LoopCase cases[] = {
        {"single pass ends at to", TweenLoop::Restart, 1, 3.0, 10.0f, true},
        {"restart mid second loop", TweenLoop::Restart, 2, 1.5, 5.0f, false},
        {"yoyo runs back", TweenLoop::Yoyo, 2, 1.5, 5.0f, false},
        {"yoyo of two loops ends at from", TweenLoop::Yoyo, 2, 3.0, 0.0f, true},
        {"incremental carries on", TweenLoop::Incremental, -1, 2.5, 25.0f, false},
        {"endless restart", TweenLoop::Restart, -1, 10.25, 2.5f, false},
    };
    for (const auto& c : cases) {
        Tween* t = MakeMove();
        t->loopType = c.type;
        t->loops = c.loops;
        t->delay = 0.5f;
        run.RunFor(0.5);  // the delay: nothing moves
        EXPECT_NEAR(X(t), 0.0f, 1e-3f) << c.label;
        run.RunFor(c.seconds);
        EXPECT_NEAR(X(t), c.expectedX, 0.25f) << c.label;
        EXPECT_EQ(t->isComplete(), c.complete) << c.label;
        // Removes the tween and runs a frame, so this case's object does not carry on into the
        // next one.
        Destroy(t->gameObject());
        run.Step(1);
    }
}

TEST_F(TweenFixture, FadeRotateAndScaleTargets) {
    // Starts outside the 0 to 1 range, so a callback that is not called cannot pass for a fade.
    float alpha = -1;
    GameObject* g = GameObject::Create("Panel");
    Tween* fade = g->AddComponent<Tween>();
    // A fade takes its number from the x component and hands it to the callback. It shares its
    // object with the rotation tween, which shows that two tweens on one object advance
    // independently.
    fade->property = TweenProperty::Fade;
    fade->from = {0, 0, 0};
    fade->to = {1, 0, 0};
    fade->ease = Ease::Linear;
    fade->setValue = [&](float a) { alpha = a; };
    Tween* spin = g->AddComponent<Tween>();
    spin->property = TweenProperty::Rotation;
    spin->from = {0, 0, 0};
    spin->to = {0, 90, 0};
    spin->ease = Ease::Linear;
    Tween* grow = GameObject::Create("Badge")->AddComponent<Tween>();
    grow->property = TweenProperty::Scale;
    // Starts from the scale the object already has, 1, so halfway to 2 is 1.5; no start value is
    // given.
    grow->fromCurrent = true;
    grow->to = {2, 2, 2};
    grow->ease = Ease::Linear;
    run.RunFor(0.5);
    EXPECT_NEAR(alpha, 0.5f, 0.02f);
    EXPECT_NEAR(g->transform().localEulerAngles().y, 45.0f, 1.0f);
    EXPECT_NEAR(grow->transform().localScale().x, 1.5f, 0.02f);
}

TEST_F(TweenFixture, ScaledTweenFreezesAtTimeScaleZeroUnscaledDoesNot) {
    Tween* scaled = MakeMove();
    Tween* real = MakeMove();
    real->ignoreTimeScale = true;
    // Stops scaled time only. The runner still advances real time, which moves the second tween to
    // 5.
    Time::timeScale = 0;
    run.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_NEAR(X(real), 5.0f, 0.2f);
}

TEST_F(TweenFixture, RewindAllThenPlayAllRestartsEveryLiveTween) {
    Tween* a = MakeMove();
    Tween* b = MakeMove(2.0f);
    Tween* hidden = MakeMove();
    run.RunFor(0.5);
    hidden->gameObject()->SetActive(false);
    Tween::RewindAll();
    EXPECT_FLOAT_EQ(X(a), 0.0f);
    EXPECT_FLOAT_EQ(X(b), 0.0f);
    EXPECT_NEAR(X(hidden), 5.0f, 0.2f);  // not live: untouched
    // Needed because rewinding also stops the tweens. Half a second later the 2 s tween is a
    // quarter through, at 2.5, and the 1 s tween at 5.
    Tween::PlayAll();
    run.RunFor(0.5);
    EXPECT_NEAR(X(a), 5.0f, 0.2f);
    EXPECT_NEAR(X(b), 2.5f, 0.2f);
}

} // namespace
