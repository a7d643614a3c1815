#pragma once
// Where a ball's path went, worked out from its positions alone: the oracle the delivery's flags
// are checked against.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/FieldGeometry.h"

namespace deliverytest {

struct Aabb {
    engine::Vec3 lo, hi;
    Aabb Grown(float by) const { return {lo - engine::Vec3(by), hi + engine::Vec3(by)}; }
};

// Does the segment a→b touch the box? (slab test)
inline bool SegmentHits(const engine::Vec3& a, const engine::Vec3& b, const Aabb& box) {
    float t0 = 0, t1 = 1;
    const engine::Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < box.lo[i] || a[i] > box.hi[i]) return false;
            continue;
        }
        float u = (box.lo[i] - a[i]) / d[i], v = (box.hi[i] - a[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

// The three stumps as one box: the gaps between stumps are narrower than the ball. (The bails sit
// on top, narrower than the box; a ball clipping them is within the grazing margin.)
inline Aabb StumpsBox() {
    namespace fg = FieldGeometry;
    return {{-fg::kStumpsWidth / 2, 0, fg::kStrikerStumpsZ - 0.019f},
            {fg::kStumpsWidth / 2, fg::kStumpHeight, fg::kStrikerStumpsZ + 0.019f}};
}

// First index of the path whose step (from the previous point) brings the ball's surface into
// the box, or nullopt.
inline std::optional<size_t> FirstReach(const std::vector<engine::Vec3>& path, const Aabb& box, float radius) {
    const Aabb grown = box.Grown(radius);
    for (size_t i = 1; i < path.size(); ++i)
        if (SegmentHits(path[i - 1], path[i], grown)) return i;
    return std::nullopt;
}

// The deepest any step took the ball's surface into the box (0 when it never reached it):
// a ball that went through would have a step that crosses the box shrunk by `slack`.
inline float DistanceToBox(const engine::Vec3& p, const Aabb& box) {
    const engine::Vec3 q = glm::clamp(p, box.lo, box.hi);
    return glm::length(p - q);
}

// Went through the box: the ball's centre crossed into it during a step, or at some step the ball
// sat deeper than `slack` inside it.
inline bool PassesThrough(const std::vector<engine::Vec3>& path, const Aabb& box, float radius, float slack,
                          size_t until = ~size_t(0)) {
    for (size_t i = 0; i < path.size() && i < until; ++i) {
        if (DistanceToBox(path[i], box) < radius - slack) return true;
        if (i > 0 && SegmentHits(path[i - 1], path[i], box)) return true;
    }
    return false;
}

} // namespace deliverytest
