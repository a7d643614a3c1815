/*
 * Feeds hand-built SDL events straight into the pump and checks what the engine's input reports
 * after a frame, so no real mouse, finger or keyboard is needed. The tests follow one rhythm: hand
 * over one or more events, step the engine, then read the input, because presses and releases show
 * up per frame. The fixture keeps one window, engine and pump for the whole test, so held keys,
 * finger ids and focus carry over from step to step.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL events as the window delivers them, fed through the pump into the engine's input; a hidden
// 640×360 window on the offscreen driver (drawable size = window size).
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint must come before the window opens, since SDL picks its video driver when the
        // video subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.vsync = false;
        ASSERT_TRUE(window_.Open(o));
        input_ = &engine_.System<InputSystem>();
        // Matches the window size, so that both the upward y and the finger fractions can be
        // checked against round pixel numbers.
        input_->SetScreenSize(640, 360);
        pump_ = std::make_unique<SdlEventPump>(window_, *input_);
    }
    // SDL_Event is a union, so motion and button events must each fill their own member. The
    // default id of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks one that SDL made up
    // from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.25) on 640×360 is
    // 320 across and 90 down.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The repeat count stays zero from the initialiser, which makes this a first press unless a
    // test changes it.
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
    // The runner is new on each call, but the input state lives in the engine and survives between
    // frames.
    void Frame() { HeadlessRunner(engine_).Step(1); }

    // Members are destroyed in reverse order, so the pump goes before the input system and the
    // window it was given.
    GlWindow window_;
    Engine engine_;
    InputSystem* input_ = nullptr;
    std::unique_ptr<SdlEventPump> pump_;
};

// SDL counts y down from the top and the engine up from the bottom, so 60 becomes 360 - 60 = 300
// and 70 becomes 290.
TEST_F(SdlEventPumpTest, MouseBecomesThePointerWithYUpwards) {
    pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    Frame();
    EXPECT_TRUE(input_->PointerDown());
    EXPECT_EQ(input_->PointerPosition(), Vec2(100, 300));
    pump_->Handle(Mouse(SDL_MOUSEMOTION, 120, 70));
    Frame();
    EXPECT_TRUE(input_->PointerHeld());
    EXPECT_EQ(input_->PointerPosition(), Vec2(120, 290));
    pump_->Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 70));
    Frame();
    EXPECT_TRUE(input_->PointerUp());
}

TEST_F(SdlEventPumpTest, FingersGetSmallReusedIdsAndSynthesisedMouseIsIgnored) {
    pump_->Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    // Same spot as the first finger, marked as coming from touch. If it were let through, one tap
    // would be counted twice.
    pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 320, 90, SDL_TOUCH_MOUSEID));
    pump_->Handle(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    Frame();
    ASSERT_EQ(input_->touchCount(), 2);
    EXPECT_EQ(input_->touches()[0].fingerId, 0);
    // 0.5 × 640 = 320 across; 0.25 × 360 = 90 from the top, which is 270 from the bottom.
    EXPECT_EQ(input_->touches()[0].position, Vec2(320, 270));
    EXPECT_EQ(input_->touches()[1].fingerId, 1);
    pump_->Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    Frame();
    pump_->Handle(Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f));  // takes the freed id 0
    Frame();
    bool sawNewZero = false;
    // Finger 77 is still down, so the search goes through all touches and asks for Began, which a
    // leftover of the lifted finger would not have.
    for (const Touch& t : input_->touches()) sawNewZero = sawNewZero || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(sawNewZero);
}

TEST_F(SdlEventPumpTest, KeysMapOntoEngineKeysAndRepeatsAreDropped) {
    // The Android back button acts as Escape, and a key without an engine counterpart gives None.
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_SPACE, KeyCode::Space}, {SDLK_z, KeyCode::Z},       {SDLK_a, KeyCode::A},
                 {SDLK_5, KeyCode::Alpha5},    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_F1, KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(SdlEventPump::MapKey(c.sdl), c.key) << c.sdl;
    pump_->Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(input_->GetKeyDown(KeyCode::Space));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_SPACE);
    repeat.key.repeat = 1;
    pump_->Handle(repeat);
    Frame();
    // A repeat must not count as a new press, yet the key remains held.
    EXPECT_FALSE(input_->GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input_->GetKey(KeyCode::Space));
}

TEST_F(SdlEventPumpTest, LosingFocusReleasesEverythingAndReportsTheAppState) {
    std::vector<bool> states;
    pump_->onFocusChanged = [&](bool f) { states.push_back(f); };
    LogCapture log;
    pump_->Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump_->Handle(lost);
    pump_->Handle(lost);  // reported once
    Frame();
    EXPECT_FALSE(input_->GetKey(KeyCode::Space));
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump_->Handle(gained);
    // Two losses and one gain give just two calls: false, then true.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("App: went to the background"));
    EXPECT_TRUE(log.Contains("App: returned to the foreground"));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False is how the pump tells its caller that the program should end.
    EXPECT_FALSE(pump_->Handle(quit));
}

// A finger that goes down in the same batch as the focus loss (then the notification shade) is
// cancelled with the rest; its late motion and lift are dropped; and the first tap after the
// return, which gets the same small id, is a new press rather than a move of a stuck finger.
TEST_F(SdlEventPumpTest, FingerDownWithTheFocusLossIsCancelledAndTheNextTapIsANewPress) {
    LogCapture log;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump_->Handle(Finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f));
    pump_->Handle(lost);
    Frame();
    // Press and cancel arrived before a single frame ran, yet they are reported one frame apart,
    // so game code still sees the press before the release.
    EXPECT_TRUE(input_->PointerDown());
    Frame();
    EXPECT_TRUE(input_->PointerUp());
    EXPECT_TRUE(input_->PointerCanceled());
    pump_->Handle(Finger(SDL_FINGERMOTION, 71, 0.6f, 0.5f));
    pump_->Handle(Finger(SDL_FINGERUP, 71, 0.6f, 0.5f));
    pump_->Handle(gained);
    Frame();
    EXPECT_EQ(input_->touchCount(), 0);
    EXPECT_FALSE(input_->PointerHeld());
    pump_->Handle(Finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f));
    Frame();
    ASSERT_EQ(input_->touchCount(), 1);
    EXPECT_EQ(input_->touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input_->PointerDown());
    pump_->Handle(Finger(SDL_FINGERUP, 72, 0.25f, 0.5f));
    Frame();
    EXPECT_TRUE(input_->PointerUp());
    // A normal lift ends the press without the cancel mark, so the earlier cancel has not stuck.
    EXPECT_FALSE(input_->PointerCanceled());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
} // namespace engine
