/*
 * Touches dragged over a joystick pad are read back through the Horizontal and Vertical input
 * axes. An axis value is the finger's offset from the pad's centre divided by the pad's radius and
 * limited to 1; the handle follows the finger. The second test adds arrow keys to the same axis.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

TEST_F(UiTest, VirtualJoystickFeedsTheAxesAndReturnsToZero) {
    Canvas* canvas = MakeCanvas();
    Image* pad = MakeImage("BowlJoystick", canvas, {0, 0}, {300, 300}, {400, 400});
    auto* stick = pad->gameObject()->AddComponent<VirtualJoystick>();
    // Anchored to the pad's centre, so its anchoredPosition is directly the offset of the stick.
    RectTransform* knob = MakeRect("Knob", pad, {0.5f, 0.5f}, {0, 0}, {100, 100});
    stick->handle = knob;

    struct Step {
        Vec2 pointer;
        float h, v;
    };
    // Centre (300, 300), radius 200.
    const Step steps[] = {{{300, 300}, 0, 0}, {{400, 300}, 0.5f, 0}, {{300, 100}, 0, -1},
                          {{900, 300}, 1, 0}, {{300 + 60, 300 + 80}, 0.3f, 0.4f}};
    input().InjectTouch(3, TouchPhase::Began, steps[0].pointer.x, steps[0].pointer.y);
    // The finger stays down throughout. At (400, 300) the offset 100 / 200 gives 0.5; at (900,
    // 300) it has left the pad, yet the drag goes on and 600 / 200 is cut to 1.
    for (const Step& s : steps) {
        input().InjectTouch(3, TouchPhase::Moved, s.pointer.x, s.pointer.y);
        runner.Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.h, 1e-4f) << s.pointer.x << "," << s.pointer.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), s.v, 1e-4f);
    }
    // The last step was (360, 380), 60 to the right of the centre.
    EXPECT_NEAR(knob->anchoredPosition.x, 60, 1e-3f);
    input().InjectTouch(3, TouchPhase::Ended, 360, 380);
    runner.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));

    // Hidden in the middle of a drag: the axes drop back too.
    input().InjectTouch(4, TouchPhase::Began, 500, 300);
    runner.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    pad->gameObject()->SetActive(false);
    // Read without running a frame, so hiding the pad must clear the axis immediately.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(UiTest, ArrowKeysAndTheStickAddUpAndClamp) {
    Canvas* canvas = MakeCanvas();
    Image* pad = MakeImage("Stick", canvas, {0, 0}, {300, 300}, {400, 400});
    pad->gameObject()->AddComponent<VirtualJoystick>();
    input().InjectKey(KeyCode::RightArrow, true);
    input().InjectTouch(0, TouchPhase::Began, 400, 300);
    runner.Step();
    // The key gives 1 and the stick (400 - 300) / 200 = 0.5; the sum 1.5 is clamped to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    input().InjectKey(KeyCode::RightArrow, false);
    input().InjectKey(KeyCode::LeftArrow, true);
    runner.Step();
    // The finger has not moved and still counts: -1 + 0.5 = -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
}
