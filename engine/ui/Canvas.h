#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the reference resolution is scaled to the screen per `matchMode`
};

enum class ScreenMatchMode {
    // Blend (in log space) between matching the width (0) and the height (1).
    MatchWidthOrHeight,
    // Scale down until the reference fits: the canvas is at least the reference size on both
    // axes, so a layout authored for the reference never leaves the screen.
    Expand,
    // Scale up until the reference covers the screen: the canvas is at most the reference size.
    Shrink,
};

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over the 3D views, takes the pointer
    // Drawn into a texture of `surfacePixels` (engine/render's CanvasTexture) that a surface in
    // the world shows: a stadium's big screen, a board. Laid out as if that texture were the
    // screen; never drawn on the screen itself and never hit by the pointer.
    WorldSpace,
};

// The root of a UI tree drawn over the 3D view. A root canvas covers the screen; its size in
// canvas units is the screen size divided by the scale factor. Canvases draw in sortingOrder
// (higher on top; equal orders in the order they were first enabled). A canvas nested in another
// draws inline with its parent unless overrideSorting is set, when it takes its own sortingOrder.
class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vec2 surfacePixels{1024, 512};  // WorldSpace: the pixels of the texture it is drawn into

    // A root canvas drawn into a texture rather than on the screen.
    bool isWorldSpace() const;
    // The size it is laid out on: the screen, or a world-space canvas's surface.
    Vec2 LayoutSize(Vec2 screen) const;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(Vec2 screen) const;
    // Pixels per canvas unit on the current screen (of the root canvas for nested ones).
    float scale() const;
    // The size of this canvas in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Effective order among the canvases drawn separately.
    int effectiveSortingOrder() const;

    uint64_t registrationOrder() const { return registrationOrder_; }

    // Runs the layout groups of every canvas now, so rectangles read right after authoring are
    // final (the UI system also does it each frame before hit testing and drawing).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    uint64_t registrationOrder_ = 0;
};

} // namespace engine
