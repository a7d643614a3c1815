// The scheduling rules game code leans on without saying so: handles, frame boundaries, invoke
// order, deferred Starts and the compacted update lists.
#include "CoreFixture.h"

using namespace engine;

namespace {
struct Looper : Component {
    int count = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++count;
        }
    }
    Routine Once() { co_await NextFrame(); }
};

// Starts a next-frame routine from its Update and records the frame in which it resumed.
struct FrameProbe : Component {
    uint64_t startedIn = 0, resumedIn = 0;
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        startedIn = Time::frameCount;
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await NextFrame();
        resumedIn = Time::frameCount;
    }
};

struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
} // namespace

// A handle kept after its routine finished does not reach the routine that reuses its slot.
TEST_F(CoreTest, AStaleRoutineHandleDoesNotReachTheSlotsNextRoutine) {
    auto* l = GameObject::Create("L")->AddComponent<Looper>();
    RoutineHandle stale = l->StartRoutine(l->Once());
    runner.Step();
    ASSERT_FALSE(l->IsRunning(stale));
    RoutineHandle fresh = l->StartRoutine(l->Loop());
    ASSERT_EQ(fresh.slot, stale.slot) << "the test needs the slot reused";
    EXPECT_FALSE(fresh == stale);
    EXPECT_FALSE(l->IsRunning(stale));
    l->StopRoutine(stale);
    runner.Step(2);
    EXPECT_TRUE(l->IsRunning(fresh));
    EXPECT_EQ(l->count, 2);
}

// A next-frame wait started during a frame resumes in the following frame, never in the one that
// started it (whose routine phase comes after Update).
TEST_F(CoreTest, ANextFrameWaitNeverResumesInTheFrameThatStartedIt) {
    for (int frames : {0, 1, 5}) {
        auto* p = GameObject::Create("P")->AddComponent<FrameProbe>();
        runner.Step(frames);
        p->armed = true;
        runner.Step();
        ASSERT_NE(p->startedIn, 0u);
        EXPECT_EQ(p->resumedIn, 0u) << frames;
        runner.Step();
        EXPECT_EQ(p->resumedIn, p->startedIn + 1) << frames;
        Destroy(p->gameObject());
    }
}

// Invokes due at the same moment run in the order they were made, whatever their owners.
TEST_F(CoreTest, InvokesDueTogetherRunInTheOrderTheyWereMade) {
    std::vector<int> order;
    auto* a = GameObject::Create("A")->AddComponent<Looper>();
    auto* b = GameObject::Create("B")->AddComponent<Looper>();
    struct Case {
        Looper* owner;
        float delay;
    } cases[] = {{b, 0.5f}, {a, 0.5f}, {b, 0.25f}, {a, 0.5f}, {b, 0.5f}};
    int id = 0;
    for (auto& c : cases) {
        int mine = id++;
        c.owner->Invoke([&order, mine] { order.push_back(mine); }, c.delay);
    }
    runner.RunFor(1.0);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 3, 4}));
}

// Start waits for the component's first enabled frame: never while disabled, once enabled later.
TEST_F(CoreTest, StartRunsOnlyOnceTheComponentIsEnabled) {
    struct Case {
        const char* name;
        bool disableComponent;  // else hide the object
    } cases[] = {{"component disabled", true}, {"object hidden", false}};
    for (auto& c : cases) {
        j.clear();
        GameObject* g = GameObject::Create(c.name);
        auto* r = g->AddComponent<Recorder>(&j);
        if (c.disableComponent)
            r->SetEnabled(false);
        else
            g->SetActive(false);
        runner.Step(3);
        EXPECT_EQ(std::count(j.begin(), j.end(), "R.Start"), 0) << c.name;
        EXPECT_EQ(r->updates, 0) << c.name;
        if (c.disableComponent)
            r->SetEnabled(true);
        else
            g->SetActive(true);
        runner.Step(2);
        EXPECT_EQ(std::count(j.begin(), j.end(), "R.Start"), 1) << c.name;
        EXPECT_EQ(r->updates, 2) << c.name;
        Destroy(g);
        runner.Step();
    }
}

// Removing components after the update list was compacted keeps every other one updating once
// per frame.
TEST_F(CoreTest, RemovalsAfterACompactionKeepTheOthersUpdating) {
    std::vector<Ticker*> all;
    for (int i = 0; i < 40; ++i) all.push_back(GameObject::Create("T")->AddComponent<Ticker>());
    runner.Step();
    // A quarter and more gone at once: the list is compacted and indices move.
    for (int i = 0; i < 40; i += 2) Destroy(all[i]);
    runner.Step();
    // Now remove more, by their moved indices.
    for (int i = 1; i < 40; i += 4) Destroy(all[i]->gameObject());
    runner.Step();
    std::vector<Ticker*> live;
    for (int i = 3; i < 40; i += 4) live.push_back(all[i]);
    std::vector<int> before;
    for (auto* t : live) before.push_back(t->updates);
    runner.Step(3);
    for (size_t k = 0; k < live.size(); ++k) EXPECT_EQ(live[k]->updates, before[k] + 3) << k;
    EXPECT_EQ(engine.updateCount() >= live.size(), true);
}
