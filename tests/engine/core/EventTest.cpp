#include "CoreFixture.h"

#include "engine/core/Event.h"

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
