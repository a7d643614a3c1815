#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// A UI element's placement: its rectangle in its own space (pivot at the origin, canvas units)
// and the affine map from that space to screen pixels (y upwards).
struct UiFrame {
    glm::mat3 toScreen{1.0f};
    UiRect rect;

    Vec2 ToScreen(Vec2 local) const;
    Vec2 ToLocal(Vec2 screen) const;
    std::array<Vec2, 4> ScreenCorners() const;
    UiRect ScreenBounds() const;
    bool Contains(Vec2 screen) const { return rect.Contains(ToLocal(screen)); }
};

// Rectangle arithmetic shared by RectTransform queries, hit testing and the draw list.
class UiGeometry {
public:
    // Screen size in pixels from the current engine's input system (1920x1080 without one).
    static Vec2 ScreenSize();
    // The frame of a root canvas on a screen of this size.
    static UiFrame CanvasFrame(const Canvas& canvas, Vec2 screen);
    // The frame of `object` inside its parent's frame. Objects without a RectTransform fill
    // their parent.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& object);
    // The frame of any object, walking up to its root canvas (or the screen when there is none).
    static UiFrame FrameOf(const GameObject& object, Vec2 screen);
    static UiFrame FrameOf(const GameObject& object) { return FrameOf(object, ScreenSize()); }
    // True when a Canvas on this object is a root canvas (no canvas above it).
    static bool IsRootCanvas(const GameObject& object);
};

} // namespace engine
