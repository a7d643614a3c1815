#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (y upwards).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a press on a shared border still lands on something.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // True when `inner` lies inside this rectangle, within `slack` on every side.
    bool ContainsRect(const UiRect& inner, float slack = 0.01f) const {
        return inner.x >= x - slack && inner.y >= y - slack && inner.x + inner.width <= x + width + slack &&
               inner.y + inner.height <= y + height + slack;
    }
    bool operator==(const UiRect&) const = default;
};

} // namespace engine
