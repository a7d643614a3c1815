#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using animtest::EventProbe;

namespace {

// A 0.1 s loop with one event in the middle of each pass: a short clip, as a spinning or
// flickering element has.
std::shared_ptr<AnimatorController> ShortLoop() {
    return AnimatorController::Parse(R"({"states": [{"name": "Spin", "length": 0.1, "loop": true,
                                          "events": [{"name": "Tick", "time": 0.05}]}]})",
                                     "short loop");
}

class EventSafety : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        obj = GameObject::Create("Rig");
        anim = obj->AddComponent<Animator>();
        anim->SetController(ShortLoop());
    }
    void TearDown() override {
        Time::timeScale = 1;
        Log::SetConsoleEnabled(true);
    }
    LogCapture log;
    Engine engine;
    HeadlessRunner run{engine};
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
};

// One update across many loops fires the event once for every loop it crossed.
TEST_F(EventSafety, EveryPassOfALongUpdateFiresItsEvents) {
    auto* tick = obj->AddComponent<EventProbe>("Tick");
    struct Case {
        float seconds;
        int passes;
    };
    const Case cases[] = {{0.16f, 2}, {1.6f, 16}, {1.7f, 17}, {4.0f, 40}, {25.0f, 250}};
    for (const auto& c : cases) {
        anim->Rebind();
        tick->count = 0;
        anim->Advance(c.seconds);
        EXPECT_EQ(tick->count, c.passes) << c.seconds << " s";
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Only a clip far shorter than any step reaches the stall guard, and that is never silent.
TEST_F(EventSafety, StallGuardSaysWhatItDropped) {
    auto* tick = obj->AddComponent<EventProbe>("Tick");
    anim->settings.maxEventPassesPerUpdate = 100;
    anim->Advance(25.0f);
    EXPECT_EQ(tick->count, 100);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Animator on 'Rig': state 'Spin' crossed 250 loops in one update; "
                                                     "firing its events for the first 100"});
}

// Unscaled time is clamped like scaled time: a frame that took 10 real seconds (the app was
// away) is one ordinary step, for an unscaled animator as for a normal one.
TEST_F(EventSafety, LongRealFrameIsOneOrdinaryStepInBothModes) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        anim->Rebind();
        anim->updateMode = mode;
        run.SetFrameSeconds(10.0);
        run.Step();
        run.SetFrameSeconds(1.0 / 60.0);
        EXPECT_NEAR(anim->NormalizedTime() * 0.1f, Time::maximumDeltaTime, 1e-4f) << int(mode);
    }
}

// Binds its event in OnEnable, and its handler hides and shows its own object, which re-binds
// the event while the handler is still running. Each binding remembers its own generation.
class Rebinder : public Component {
public:
    std::vector<int> seen;
    int generation = 0;
    void OnEnable() override {
        const int mine = ++generation;
        BindAnimationEvent("Tick", [this, mine] {
            gameObject()->SetActive(false);
            gameObject()->SetActive(true);
            seen.push_back(mine);  // reads this closure's capture after the re-bind
        });
    }
};

TEST_F(EventSafety, HandlerThatRebindsItsOwnEventIsSafe) {
    auto* r = obj->AddComponent<Rebinder>();
    run.Step();
    ASSERT_EQ(r->generation, 1);
    anim->Advance(0.06f);
    EXPECT_EQ(r->seen, std::vector<int>{1});
    EXPECT_EQ(r->generation, 2);
    anim->Advance(0.1f);  // the new binding answers the next pass
    EXPECT_EQ(r->seen, (std::vector<int>{1, 2}));
}

// A handler that throws is logged; the object's other handlers still get the event, and the
// animator goes on.
TEST_F(EventSafety, HandlerThatThrowsIsLoggedAndTheOthersRun) {
    auto* thrower = obj->AddComponent<Component>();
    thrower->BindAnimationEvent("Tick", [] { throw std::runtime_error("no ball in hand"); });
    auto* tick = obj->AddComponent<EventProbe>("Tick");
    run.Step();
    anim->Advance(0.26f);
    EXPECT_EQ(tick->count, 3);
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Errors()[0], "animation event 'Tick' on 'Rig' failed: no ball in hand");
}

} // namespace
