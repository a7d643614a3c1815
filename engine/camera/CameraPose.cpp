/*
 * Blends two shots without clamping t: at 0.25, fields of view of 60 and 40 give 55.
 */
#include "engine/camera/CameraPose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose p;
    p.position = a.position + (b.position - a.position) * t;
    p.rotation = math::Slerp(a.rotation, b.rotation, t);
    p.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return p;
}

} // namespace engine
