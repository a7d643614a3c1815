#pragma once
#include "engine/core/Component.h"
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;
class RectTransform;

// Padding inside a layout group, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout containers: they place their active children (skipping those with a
// LayoutElement that ignores layout) each frame before hit testing and drawing. Children are
// anchored to the container's upper-left corner by the layout.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void ApplyLayout() = 0;

protected:
    // Children that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's size for the layout: its LayoutElement's preferred size where set; else, on an
    // axis the layout controls, 0 (the child only takes what expansion gives it), and on an axis
    // it does not, the child's current size.
    static Vec2 PreferredSize(RectTransform& child, bool controlWidth = false, bool controlHeight = false);
    // Places a child with its upper-left corner `topLeftOffset` right of and below the
    // container's upper-left corner, at `size`.
    static void Place(RectTransform& child, Vec2 topLeftOffset, Vec2 size);
    // Horizontal and vertical fractions (0 left/top .. 1 right/bottom) of childAlignment.
    Vec2 AlignmentFractions() const;
};

} // namespace engine
