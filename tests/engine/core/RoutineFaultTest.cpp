// Routines under abuse: stopped from inside their own predicate, predicates and children that
// throw, routines running on another component's method, invokes that cancel each other.
#include "CoreFixture.h"

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Waits on a predicate that captures a heap string by value, calls `inside` from the predicate,
// then reads the captured string again: if `inside` freed the predicate, the sanitizer sees it.
struct SelfStopper : Component {
    std::function<void(SelfStopper&)> inside;
    RoutineHandle handle;
    bool resumed = false;
    int polls = 0;
    bool captureIntact = false;
    Routine Run(bool useWhile) {
        std::string s(64, 'p');
        auto pred = [this, s] {
            ++polls;
            if (inside) inside(*this);
            captureIntact = s == std::string(64, 'p');
            return true;
        };
        if (useWhile)
            co_await WaitWhile([pred] { return !pred(); });
        else
            co_await WaitUntil(pred);
        resumed = true;
    }
};

struct Thrower : Component {
    std::vector<std::string> trace;
    Routine ThrowInPredicate(bool useWhile) {
        trace.push_back("start");
        auto boom = []() -> bool { throw std::runtime_error("predicate broke"); };
        if (useWhile)
            co_await WaitWhile(boom);
        else
            co_await WaitUntil(boom);
        trace.push_back("after");
    }
    Routine ThrowLater() {
        co_await NextFrame();
        throw std::runtime_error("child broke");
    }
    Routine ThrowAtOnce() {
        throw std::runtime_error("child broke at once");
        co_return;
    }
    Routine ChildPredicateThrows() { co_await ThrowInPredicate(false); }
    Routine Parent(int which) {
        trace.push_back("parent");
        if (which == 0) co_await ThrowLater();
        if (which == 1) co_await ThrowAtOnce();
        if (which == 2) co_await ChildPredicateThrows();
        trace.push_back("parent-after");
    }
};

struct Counter : Component {
    int count = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++count;
        }
    }
    Routine Twice() {
        co_await NextFrame();
        ++count;
        co_await NextFrame();
        ++count;
    }
};

// Runs another component's routine as a nested child of its own.
struct Host : Component {
    bool after = false;
    Routine Outer(Counter* other) {
        co_await other->Twice();
        after = true;
    }
};

} // namespace

// Stopping a routine (or taking its owner away) from inside its own predicate: the predicate
// finishes safely, the routine never resumes and its slot is freed.
TEST_F(CoreTest, StoppingARoutineFromInsideItsOwnPredicate) {
    struct Case {
        const char* name;
        bool useWhile;
        std::function<void(SelfStopper&)> inside;
    } cases[] = {
        {"StopRoutine by handle", false, [](SelfStopper& s) { s.StopRoutine(s.handle); }},
        {"StopAllRoutines", false, [](SelfStopper& s) { s.StopAllRoutines(); }},
        {"hide own object", false, [](SelfStopper& s) { s.gameObject()->SetActive(false); }},
        {"hide the parent", true,
         [](SelfStopper& s) { s.transform().parent()->gameObject()->SetActive(false); }},
        {"StopRoutine in WaitWhile", true, [](SelfStopper& s) { s.StopRoutine(s.handle); }},
    };
    for (auto& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        auto* s = GameObject::Create(c.name, &parent->transform())->AddComponent<SelfStopper>();
        s->inside = c.inside;
        s->handle = s->StartRoutine(s->Run(c.useWhile));
        runner.Step(3);
        EXPECT_EQ(s->polls, 1) << c.name;
        EXPECT_TRUE(s->captureIntact) << c.name;
        EXPECT_FALSE(s->resumed) << c.name;
        EXPECT_FALSE(s->IsRunning(s->handle)) << c.name;
        EXPECT_EQ(engine.routines().RunningCount(), 0u) << c.name;
        Destroy(parent);
        runner.Step();
    }
    EXPECT_TRUE(log.Errors().empty());
}

// A predicate that throws stops its own routine only, with an error line; the frame goes on and
// other routines keep running.
TEST_F(CoreTest, APredicateThatThrowsStopsOnlyItsRoutine) {
    for (bool useWhile : {false, true}) {
        log.Clear();
        auto* other = GameObject::Create("Other")->AddComponent<Counter>();
        other->StartRoutine(other->Loop());
        auto* t = GameObject::Create("T")->AddComponent<Thrower>();
        RoutineHandle h = t->StartRoutine(t->ThrowInPredicate(useWhile));
        EXPECT_NO_THROW(runner.Step(3)) << useWhile;
        EXPECT_EQ(t->trace, std::vector<std::string>{"start"}) << useWhile;
        EXPECT_FALSE(t->IsRunning(h)) << useWhile;
        EXPECT_EQ(other->count, 3) << useWhile;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"routine stopped by an exception: predicate broke"})
            << useWhile;
        Destroy(other->gameObject());
        Destroy(t->gameObject());
        runner.Step();
    }
}

// A nested routine that ends by an exception takes the routine waiting for it down too: the
// parent's next lines assumed the child had done its work.
TEST_F(CoreTest, ANestedChildThatThrowsStopsItsParent) {
    struct Case {
        int which;
        const char* error;
    } cases[] = {
        {0, "routine stopped by an exception: child broke"},
        {1, "routine stopped by an exception: child broke at once"},
        {2, "routine stopped by an exception: predicate broke"},
    };
    for (auto& c : cases) {
        log.Clear();
        auto* t = GameObject::Create("T")->AddComponent<Thrower>();
        RoutineHandle h = t->StartRoutine(t->Parent(c.which));
        EXPECT_NO_THROW(runner.Step(3)) << c.which;
        EXPECT_EQ(t->trace.front(), "parent") << c.which;
        EXPECT_EQ(std::count(t->trace.begin(), t->trace.end(), "parent-after"), 0) << c.which;
        EXPECT_FALSE(t->IsRunning(h)) << c.which;
        EXPECT_EQ(engine.routines().RunningCount(), 0u) << c.which;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.which;
        Destroy(t->gameObject());
        runner.Step();
    }
}

// A runs a routine on B's method (A owns it). B's destruction ends it: its body lives in B.
TEST_F(CoreTest, ARoutineOnAnotherComponentsMethodStopsWhenThatComponentDies) {
    struct Case {
        const char* name;
        bool destroyObject;  // else only the component
        bool nested;         // started as a child of A's own routine
    } cases[] = {
        {"object destroyed", true, false},
        {"component destroyed", false, false},
        {"nested child, object destroyed", true, true},
    };
    for (auto& c : cases) {
        auto* a = GameObject::Create("A")->AddComponent<Host>();
        auto* b = GameObject::Create("B")->AddComponent<Counter>();
        RoutineHandle h = c.nested ? a->StartRoutine(a->Outer(b)) : a->StartRoutine(b->Loop());
        runner.Step();
        ASSERT_TRUE(a->IsRunning(h)) << c.name;
        if (c.destroyObject)
            Destroy(b->gameObject());
        else
            Destroy(b);
        runner.Step(3);
        EXPECT_FALSE(a->IsRunning(h)) << c.name;
        EXPECT_FALSE(a->after) << c.name;
        EXPECT_EQ(engine.routines().RunningCount(), 0u) << c.name;
        // B's own stop-all still leaves A's routine alone while B lives (checked elsewhere); A is
        // untouched by B's death.
        EXPECT_TRUE(a->isActiveAndEnabled()) << c.name;
        Destroy(a->gameObject());
        runner.Step();
    }
}

// An invoke that cancels another one due in the same frame: the cancelled one does not run.
TEST_F(CoreTest, CancelInvokeFromAnInvokeCancelsOneDueInTheSameFrame) {
    struct Case {
        const char* name;
        bool sameOwner;
        const char* cancelName;  // "" cancels every invoke of the owner
    } cases[] = {
        {"by name, same owner", true, "second"},
        {"all of the owner", true, ""},
        {"another component's", false, "second"},
    };
    for (auto& c : cases) {
        std::vector<std::string> ran;
        auto* a = GameObject::Create("A")->AddComponent<Counter>();
        auto* b = c.sameOwner ? a : GameObject::Create("B")->AddComponent<Counter>();
        a->Invoke([&] {
            ran.push_back("first");
            b->CancelInvoke(c.cancelName);
        }, 0.5f, "first");
        b->Invoke([&] { ran.push_back("second"); }, 0.5f, "second");
        runner.RunFor(1.0);
        EXPECT_EQ(ran, std::vector<std::string>{"first"}) << c.name;
        EXPECT_FALSE(b->IsInvoking("second")) << c.name;
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        runner.Step();
    }
}

// An invoke that throws is logged; the other invokes of the frame and the frame itself go on.
TEST_F(CoreTest, AnInvokeThatThrowsIsLoggedAndTheOthersRun) {
    std::vector<int> ran;
    auto* a = GameObject::Create("A")->AddComponent<Counter>();
    a->Invoke([&] { ran.push_back(1); }, 0.5f);
    a->Invoke([&] { throw std::runtime_error("bad invoke"); }, 0.5f, "Broken");
    a->Invoke([&] { ran.push_back(3); }, 0.5f);
    EXPECT_NO_THROW(runner.RunFor(1.0));
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"invoke 'Broken' failed: bad invoke"});
}
