#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element sits inside its parent's rectangle. It lives beside the object's Transform:
// the Transform's local z rotation (degrees, counter-clockwise) and local x/y scale turn and
// scale the element about its pivot; its position is ignored.
//
// Anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right). The pivot is
// the point of this rectangle (as fractions of its own size) that anchoredPosition places,
// measured from the anchors' reference point. Along an axis whose anchors coincide, sizeDelta is
// the size; where they differ, it is added to the anchored span. Values are in canvas units: the
// 1920x1080 reference layout, scaled to the screen by the canvas.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& object);

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent with the given insets (left/bottom in `min`, right/top in `max`).
    void Stretch(Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});
    // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets sizeDelta so the rectangle has this size in the parent as anchored now.
    void SetSize(Vec2 size);

    // This rectangle in its own space (the pivot at the origin), in canvas units.
    UiRect rect() const;
    // Corners in screen pixels (y upwards): lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> ScreenCorners() const;
    // Screen-pixel bounds of the corners.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // A screen point in this rectangle's own space (pivot at the origin, canvas units).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // Shown, hidden, created or destroyed: a layout container above has a child more or less.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
