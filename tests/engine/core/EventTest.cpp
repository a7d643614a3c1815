#include "CoreFixture.h"

#include "engine/core/Event.h"
#include "engine/core/Guard.h"

#include <stdexcept>

using namespace engine;

namespace {
Event<> OnNewBall;

struct Listener : Component {
    int calls = 0;
    std::function<void()> onCall;
    EventToken token;
    void OnEnable() override {
        token = OnNewBall.Add([this] {
            ++calls;
            if (onCall) onCall();
        });
    }
    void OnDisable() override { OnNewBall.Remove(token); }
};
} // namespace

TEST_F(CoreTest, EventDispatchRules) {
    OnNewBall.Clear();
    OnNewBall.Raise();  // no handlers: nothing happens

    // A handler that disables a component subscribed after it: that component is skipped in the
    // same raise (it unsubscribed in OnDisable).
    auto* bowler = GameObject::Create("Bowler")->AddComponent<Listener>();
    auto* fielder = GameObject::Create("Fielder")->AddComponent<Listener>();
    bowler->onCall = [&] { fielder->SetEnabled(false); };
    OnNewBall.Raise();
    EXPECT_EQ(bowler->calls, 1);
    EXPECT_EQ(fielder->calls, 0);

    // A handler that subscribes a new one: the newcomer waits for the next raise.
    Listener* late = nullptr;
    bowler->onCall = [&] {
        if (!late) late = GameObject::Create("Late")->AddComponent<Listener>();
    };
    OnNewBall.Raise();
    EXPECT_EQ(late->calls, 0);
    OnNewBall.Raise();
    EXPECT_EQ(late->calls, 1);

    // Destroyed without an explicit disable: never called again.
    Destroy(late->gameObject());
    runner.Step();
    int before = bowler->calls;
    OnNewBall.Raise();
    EXPECT_EQ(bowler->calls, before + 1);
    EXPECT_EQ(OnNewBall.Count(), 1u);
    OnNewBall.Clear();
}

TEST_F(CoreTest, EventTokensAreSingleUse) {
    Event<int> e;
    int sum = 0;
    auto t = e.Add([&](int v) { sum += v; });
    e.Raise(2);
    e.Remove(t);
    e.Remove(t);  // harmless
    e.Raise(5);
    EXPECT_EQ(sum, 2);
}

namespace {
Event<int> OnScore;

// Subscribes with itself as the owner and, unlike the convention, never unsubscribes: the event
// itself must skip it once it is disabled or destroyed.
struct OwnedListener : Component {
    std::vector<int>* calls = nullptr;
    int id = 0;
    std::function<void()> onCall;
    void Awake() override {
        OnScore.Add(this, [this](int) {
            calls->push_back(id);
            if (onCall) onCall();
        });
    }
};
} // namespace

// A handler whose component was disabled or destroyed earlier in the same raise is skipped; one
// that throws is logged and the raise goes on with the next.
TEST_F(CoreTest, ARaiseSkipsHandlersOfComponentsTakenAwayEarlierInIt) {
    struct Case {
        const char* name;
        std::function<void(OwnedListener& victim)> act;
    } cases[] = {
        {"component disabled", [](OwnedListener& v) { v.SetEnabled(false); }},
        {"object hidden", [](OwnedListener& v) { v.gameObject()->SetActive(false); }},
        {"object destroyed (deferred)", [](OwnedListener& v) { Destroy(v.gameObject()); }},
        {"component destroyed (deferred)", [](OwnedListener& v) { Destroy(&v); }},
    };
    for (auto& c : cases) {
        OnScore.Clear();
        std::vector<int> calls;
        auto* first = GameObject::Create("First")->AddComponent<OwnedListener>();
        GameObject* victimObject = GameObject::Create("Victim");
        Ref<GameObject> victimRef = victimObject;
        auto* victim = victimObject->AddComponent<OwnedListener>();
        first->calls = victim->calls = &calls;
        first->id = 1;
        victim->id = 2;
        first->onCall = [&] { c.act(*victim); };
        OnScore.Raise(4);
        EXPECT_EQ(calls, std::vector<int>{1}) << c.name;
        first->onCall = nullptr;
        runner.Step();
        OnScore.Raise(6);
        EXPECT_EQ(calls, (std::vector<int>{1, 1})) << c.name;
        Destroy(first->gameObject());
        Destroy(victimRef.Get());  // null when the case destroyed it already
        runner.Step();
    }
    OnScore.Raise(1);
    EXPECT_EQ(OnScore.Count(), 0u) << "handlers of destroyed owners are dropped";
}

TEST_F(CoreTest, AThrowingHandlerIsLoggedAndTheRaiseGoesOn) {
    Event<int> e;
    std::vector<int> got;
    e.Add([&](int v) { got.push_back(v); });
    e.Add([](int) { throw std::runtime_error("handler broke"); });
    e.Add([](int) { throw 42; });
    e.Add([&](int v) { got.push_back(v * 10); });
    EXPECT_NO_THROW(e.Raise(3));
    EXPECT_EQ(got, (std::vector<int>{3, 30}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"event handler failed: handler broke",
                                                      "event handler failed: unknown exception"}));
}

// The guard other modules wrap their callbacks in (UI listeners, contact callbacks, animation
// events).
TEST_F(CoreTest, CallGuardedLogsAndSwallows) {
    struct Case {
        std::function<void()> fn;
        bool ok;
        const char* error;
    } cases[] = {
        {[] {}, true, nullptr},
        {[] { throw std::runtime_error("bad"); }, false, "contact callback failed: bad"},
        {[] { throw std::string("odd"); }, false, "contact callback failed: unknown exception"},
    };
    for (auto& c : cases) {
        log.Clear();
        EXPECT_EQ(CallGuarded("contact callback", c.fn), c.ok);
        EXPECT_EQ(log.Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

// An animation event whose handler throws: logged, the other components still receive it.
TEST_F(CoreTest, AThrowingAnimationEventIsLoggedAndTheOthersStillRun) {
    GameObject* g = GameObject::Create("Bowler");
    auto* a = g->AddComponent<Recorder>(&j, "a");
    auto* b = g->AddComponent<Recorder>(&j, "b");
    int later = 0;
    a->BindAnimationEvent("Release", [] { throw std::runtime_error("release broke"); });
    b->BindAnimationEvent("Release", [&] { ++later; });
    EXPECT_NO_THROW(g->SendAnimationEvent("Release"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"animation event 'Release' on 'Bowler' failed: release broke"});
}
