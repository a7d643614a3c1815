#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen this frame. Positions are screen pixels, origin bottom-left,
// y upwards. A finger that ended or was cancelled is reported for that one frame, then dropped.
// Canceled means the system took the finger away (the app lost focus): nothing the finger was
// doing should complete.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// One pointer as the UI sees it this frame: the mouse (id kMousePointerId) or one finger.
struct PointerSample {
    int id = 0;
    Vec2 position{0, 0};
    bool down = false;  // pressed this frame
    bool held = false;  // pressed now (true on the frame of the press too)
    bool up = false;    // released or cancelled this frame
    bool canceled = false;  // the release was a cancellation (focus loss): it must not click
};

constexpr int kMousePointerId = -1;

} // namespace engine
