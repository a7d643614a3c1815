#pragma once
#include "engine/core/Math.h"

namespace engine {

// What a control learns about the pointer pressing it: which pointer (mouse or finger id), where
// it is now and where it went down, in screen pixels (y upwards).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    // The pointer was taken away (the app lost focus) rather than lifted: a control ends its press
    // but does not act on it.
    bool canceled = false;
};

} // namespace engine
