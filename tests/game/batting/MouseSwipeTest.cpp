// In the window the mouse is the pointer: a drag with the left button, as SDL reports it, is a
// swipe exactly as a finger's is, and a drag begun on a control is not.
#include <SDL.h>

#include "BattingFixture.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/SdlEventPump.h"

using namespace battingtest;
using Shots = BatController::Shots;

namespace {

class MouseSwipe : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        engine::WindowOptions o;
        o.width = 960;
        o.height = 540;
        o.hidden = true;
        o.vsync = false;
        ASSERT_TRUE(window_.Open(o));
        input_ = &field_.engine.System<engine::InputSystem>();
        input_->SetScreenSize(960, 540);
        pump_ = std::make_unique<engine::SdlEventPump>(window_, *input_);
        field_.Frames(1);
    }
    // SDL's window coordinates: origin top-left, y downwards.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        pump_->Handle(e);
        field_.Frames(1);
    }
    void Drag(int x0, int y0, int x1, int y1) {
        Mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
        for (int i = 1; i <= 4; ++i) Mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        Mouse(SDL_MOUSEBUTTONUP, x1, y1);
    }

    engine::GlWindow window_;
    Field field_;
    engine::InputSystem* input_ = nullptr;
    std::unique_ptr<engine::SdlEventPump> pump_;
};

TEST_F(MouseSwipe, LeftButtonDragsPlayShots) {
    EXPECT_EQ(field_.ui().dragDistance, 27.0f) << "5% of the window's 540 pixels";
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    Mouse(SDL_MOUSEBUTTONUP, 200, 100);
    // Dragging down the window is down the screen: straight back past the bowler.
    Drag(480, 200, 480, 400);
    EXPECT_EQ(field_.strikerBat()._currentShot, Shots::Straight);
    EXPECT_TRUE(field_.striker().hitting);
    field_.Seconds(2.0);
    Drag(480, 300, 680, 100);  // up and right on screen
    EXPECT_EQ(field_.strikerBat()._currentShot, Shots::FineLeg);
}

TEST_F(MouseSwipe, DragFromAButtonIsNotAShot) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    Mouse(SDL_MOUSEBUTTONUP, 200, 100);
    const Vec2 button = Field::CentreOf(*field_.rig.shotButtons[1]);
    const int x = static_cast<int>(button.x), y = 540 - static_cast<int>(button.y);
    field_.strikerBat()._currentShot = Shots::MidWicket;
    Drag(x, y, x - 250, y - 250);
    EXPECT_EQ(field_.strikerBat()._currentShot, Shots::MidWicket);
    EXPECT_FALSE(field_.striker().hitting);
}

} // namespace
