#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// A press on a control when the app loses focus (a call arrives under a thumb resting on "Home"):
// the press ends as a cancellation, never as a click, whatever pressed and whenever it went down.
struct FocusCase {
    const char* name;
    bool finger;       // a finger, else the mouse
    bool sameBatch;    // pressed in the same event batch as the focus loss, before any frame saw it
};

const FocusCase kFocusCases[] = {
    {"mouse held", false, false},
    {"finger held", true, false},
    {"mouse pressed with the focus loss", false, true},
    {"finger pressed with the focus loss", true, true},
};

class FocusLoss : public UiTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    void Press(Vec2 p) {
        if (GetParam().finger)
            input().InjectTouch(0, TouchPhase::Began, p.x, p.y);
        else
            input().InjectPointerDown(p.x, p.y);
    }
    void Release(Vec2 p) {
        if (GetParam().finger)
            input().InjectTouch(0, TouchPhase::Ended, p.x, p.y);
        else
            input().InjectPointerUp(p.x, p.y);
    }
};

TEST_P(FocusLoss, ButtonAndToggleUnderThePressDoNotAct) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* home = MakeButton("Home", canvas, {0.25f, 0.5f}, {0, 0}, {200, 200}, &clicks);
    auto* toggle = MakeImage("Sound", canvas, {0.75f, 0.5f}, {0, 0}, {200, 200})->gameObject()->AddComponent<Toggle>();
    const bool toggleWas = toggle->isOn();
    runner.Step();
    for (Selectable* control : {static_cast<Selectable*>(home), static_cast<Selectable*>(toggle)}) {
        const Vec2 at = Center(control);
        Press(at);
        if (!GetParam().sameBatch) runner.Step(2);
        input().ReleaseAll();
        runner.Step(3);
        // The button is let go after the return; nothing is down any more. (A lifted finger's
        // event is the window front end's to drop: its own test covers that.)
        if (!GetParam().finger) Release(at);
        runner.Step(2);
        EXPECT_FALSE(control->isPressed()) << control->gameObject()->name;
        EXPECT_FALSE(input().PointerHeld()) << control->gameObject()->name;
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(toggle->isOn(), toggleWas);
    // The first tap after returning is a press of its own, and clicks.
    Press(Center(home));
    runner.Step();
    Release(Center(home));
    runner.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusLoss, ::testing::ValuesIn(kFocusCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
