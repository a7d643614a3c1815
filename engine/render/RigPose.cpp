/*
 * Mixes two poses bone by bone; Euler angles blend as plain numbers, so 350 to 10 at weight 0.5
 * passes through 180.
 */
#include "engine/render/RigPose.h"

#include <algorithm>

namespace engine {

RigPose RigPose::Blend(const RigPose& from, const RigPose& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    RigPose out;
    for (int i = 0; i < kMaxBones; ++i) out.euler[i] = glm::mix(from.euler[i], to.euler[i], w);
    out.rootOffset = glm::mix(from.rootOffset, to.rootOffset, w);
    return out;
}

} // namespace engine
