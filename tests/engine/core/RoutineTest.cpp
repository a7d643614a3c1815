/*
 * Checks when suspended routines and delayed calls resume, who owns them and what ends them. A
 * probe component starts a coroutine, which runs at once up to its first wait; the runner then
 * advances frames, and counters or traces written after a co_await show when it resumed. The
 * component StartRoutine is called on owns the routine, whichever object's method supplies the
 * body. Several tests also check that RunningCount falls back to 0, so a finished or stopped
 * routine leaves nothing behind.
 */
#include "CoreFixture.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

struct Waiter : Component {
    int resumed = 0;
    double resumedAt = -1;
    // The wait is taken by value so that it lives in the coroutine frame; a reference to the
    // caller's temporary would dangle once the starting statement ended.
    Routine Wait(detail::WaitAwaiter w) {
        co_await std::move(w);
        ++resumed;
        resumedAt = Time::realtimeSinceStartup;
    }
};

struct Counter : Component {
    int count = 0;
    Routine Loop() {
        for (;;) {
            // Waiting before counting makes count equal the number of frames run since the start.
            // An endless loop without a wait would never hand control back.
            co_await NextFrame();
            ++count;
        }
    }
};

// Starts an end-of-frame routine from inside a physics step and records whether it ran before
// the next step.
struct StepProbe : Component {
    std::vector<std::string> order;
    bool armed = true;
    void FixedUpdate() override {
        order.push_back("step");
        if (armed) {
            armed = false;
            StartRoutine(AtEndOfFrame());
        }
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        order.push_back("end-of-frame");
    }
};

struct Nested : Component {
    std::vector<int> trace;
    Routine Inner() {
        trace.push_back(2);
        co_await WaitForSeconds(0.5f);
        trace.push_back(3);
    }
    Routine Immediate() {
        trace.push_back(10);
        co_return;
    }
    Routine Outer() {
        trace.push_back(1);
        co_await Inner();
        trace.push_back(4);
        co_await Immediate();
        trace.push_back(5);
    }
};

} // namespace

// One row per wait kind: how it behaves while the time scale is 0 and once it is 1 again.
TEST_F(CoreTest, WaitKindsAgainstTimeScaleZero) {
    struct Case {
        const char* name;
        std::function<detail::WaitAwaiter()> make;
        bool resumesWhileFrozen;
    } cases[] = {
        {"scaled 1 s", [] { return WaitForSeconds(1.0f); }, false},
        {"real 1 s", [] { return WaitForSecondsRealtime(1.0f); }, true},
        {"next frame", [] { return NextFrame(); }, true},
        {"end of frame", [] { return EndOfFrame(); }, true},
        {"next physics step", [] { return NextFixedStep(); }, false},
        {"predicate", [] { return WaitUntil([] { return Time::realtimeSinceStartup > 0.5; }); }, true},
    };
    for (auto& c : cases) {
        GameObject* g = GameObject::Create(c.name);
        auto* w = g->AddComponent<Waiter>();
        // The scale is 0 before the wait starts, so no scaled time passes in the first 2 seconds.
        // Back at scale 1, 1.1 seconds cover the full 1 second scaled wait, and the final 1 also
        // shows that waits which resumed while frozen did not resume again.
        Time::timeScale = 0;
        w->StartRoutine(w->Wait(c.make()));
        runner.RunFor(2.0);
        EXPECT_EQ(w->resumed, c.resumesWhileFrozen ? 1 : 0) << c.name;
        Time::timeScale = 1;
        runner.RunFor(1.1);
        EXPECT_EQ(w->resumed, 1) << c.name;
    }
}

TEST_F(CoreTest, ScaledWaitResumesAfterItsDuration) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    double start = Time::realtimeSinceStartup;
    w->StartRoutine(w->Wait(WaitForSeconds(1.0f)));
    runner.RunFor(0.95);
    EXPECT_EQ(w->resumed, 0);
    runner.RunFor(0.1);
    EXPECT_EQ(w->resumed, 1);
    // A wait can end only on a frame, so it may resume up to one 1/60 second frame late; 1e-9
    // absorbs rounding.
    EXPECT_NEAR(w->resumedAt - start, 1.0, 1.0 / 60 + 1e-9);
}

// A predicate that captures a string by value, built as a temporary in the co_await operand. One
// compiler (g++ 12) destroys that temporary twice and the routine double-frees; the build uses one
// that does not, and this keeps it that way.
struct CapturingWaiter : Component {
    bool done = false;
    std::string seen;
    Routine Run(std::string s) {
        co_await WaitUntil([s] { return !s.empty(); });
        seen = s;
        done = true;
    }
};

TEST_F(CoreTest, PredicateTemporaryInACoAwaitOperandIsDestroyedOnce) {
    auto* w = GameObject::Create("W")->AddComponent<CapturingWaiter>();
    w->StartRoutine(w->Run(std::string(64, 'x')));  // long enough to live on the heap
    runner.Step(2);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(w->seen, std::string(64, 'x'));
}

TEST_F(CoreTest, EndOfFrameFromAPhysicsStepRunsBeforeTheNextStep) {
    Time::fixedDeltaTime = 1.0f / 120.0f;  // two steps per 1/60 s frame
    auto* p = GameObject::Create("Bat")->AddComponent<StepProbe>();
    runner.Step(2);
    // Frame one gives step, step, end-of-frame, and frame two opens with a step. The assert keeps
    // the indexing below in range.
    ASSERT_GE(p->order.size(), 4u);
    EXPECT_EQ(p->order[0], "step");
    EXPECT_EQ(p->order[1], "step");
    EXPECT_EQ(p->order[2], "end-of-frame");
    EXPECT_EQ(p->order[3], "step");
}

TEST_F(CoreTest, StopByHandleAndStopAllAreScopedToTheOwner) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ca = a->AddComponent<Counter>();
    auto* cb = b->AddComponent<Counter>();
    RoutineHandle h1 = ca->StartRoutine(ca->Loop());
    // A starts a routine that runs B's method: A owns it.
    RoutineHandle h2 = ca->StartRoutine(cb->Loop());
    runner.Step(3);
    // The routine behind h2 raises cb's count but belongs to ca, so it goes on: 3 frames before
    // this call and 2 after give 5. Likewise ca's own count stays at 5 once h1 is stopped.
    cb->StopAllRoutines();
    runner.Step(2);
    EXPECT_EQ(cb->count, 5) << "B's stop-all does not stop a routine A started";
    ca->StopRoutine(h1);
    ca->StopRoutine(h1);  // harmless twice
    runner.Step(2);
    EXPECT_EQ(ca->count, 5) << "stopped by its handle";
    EXPECT_TRUE(ca->IsRunning(h2));
    ca->StopAllRoutines();
    EXPECT_FALSE(ca->IsRunning(h2));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(CoreTest, StartingOnAnInactiveObjectIsRefused) {
    GameObject* g = GameObject::Create("Hidden");
    auto* c = g->AddComponent<Counter>();
    g->SetActive(false);
    RoutineHandle h = c->StartRoutine(c->Loop());
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"StartRoutine refused: object 'Hidden' is inactive"});
}

TEST_F(CoreTest, NestedRoutinesRunInOrder) {
    auto* n = GameObject::Create("N")->AddComponent<Nested>();
    n->StartRoutine(n->Outer());
    EXPECT_EQ(n->trace, (std::vector<int>{1, 2}));
    runner.RunFor(0.6);
    EXPECT_EQ(n->trace, (std::vector<int>{1, 2, 3, 4, 10, 5}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(CoreTest, RoutineStoppingItselfIsSafe) {
    struct SelfStop : Component {
        RoutineHandle h;
        int after = 0;
        Routine Run() {
            // This first wait lets StartRoutine return and the test store the handle in h before
            // StopRoutine reads it.
            co_await NextFrame();
            // The body keeps running after this call and ends at the next wait, so after stays 0
            // although 4 frames would be enough to reach it.
            StopRoutine(h);
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfStop>();
    s->h = s->StartRoutine(s->Run());
    runner.Step(4);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(CoreTest, InvokeIsDroppedWhenItsOwnerDies) {
    int called = 0;
    GameObject* g = GameObject::Create("Caller");
    auto* c = g->AddComponent<Counter>();
    c->Invoke([&] { ++called; }, 3.0f, "ShowFifity");
    EXPECT_TRUE(c->IsInvoking("ShowFifity"));
    runner.RunFor(1.0);
    Destroy(g);
    // 1 + 3 = 4 seconds pass, beyond the 3 second delay, so a call that had outlived its owner
    // would have run by now.
    runner.RunFor(3.0);
    EXPECT_EQ(called, 0);

    auto* d = GameObject::Create("Caller2")->AddComponent<Counter>();
    d->Invoke([&] { ++called; }, 3.0f);
    Time::timeScale = 0;
    runner.RunFor(4.0);
    EXPECT_EQ(called, 0) << "invokes run on scaled time";
    Time::timeScale = 1;
    runner.RunFor(3.1);
    EXPECT_EQ(called, 1);
}

TEST_F(CoreTest, RealtimeContinuationSurvivesASceneLoadAndItsErrorIsLogged) {
    SceneManager::Register(5, {"Next", [] {}});
    int ran = 0;
    // Takes no owner component, so no object removed by the scene load can take it along. 1.0 +
    // 1.1 seconds passes the 2 second mark after the load.
    engine.routines().RunAfterRealtime(2.0, [&] {
        ++ran;
        throw std::runtime_error("stadium set-up failed");
    });
    runner.RunFor(1.0);
    SceneManager::LoadScene(5);
    runner.RunFor(1.1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"delayed call failed: stadium set-up failed"});
    SceneManager::Unregister(5);
}

// The frame loop benchmark's claim in miniature: a thousand routines all resume every frame.
TEST_F(CoreTest, ManyRoutinesAllResume) {
    std::vector<Counter*> cs;
    for (int i = 0; i < 1000; ++i) {
        auto* c = GameObject::Create("C")->AddComponent<Counter>();
        c->StartRoutine(c->Loop());
        cs.push_back(c);
    }
    runner.Step(10);
    // ASSERT ends the test at the first routine that missed a frame, instead of reporting up to
    // 1000 failures.
    for (auto* c : cs) ASSERT_EQ(c->count, 10);
}
