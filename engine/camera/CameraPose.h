#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where a camera is, where it looks, and how wide: what a virtual camera proposes and what the
// brain hands the renderer.
struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees

    // Position and field of view linearly, rotation along the shorter arc.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

} // namespace engine
