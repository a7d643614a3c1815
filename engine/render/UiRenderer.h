#pragma once
#include "engine/render/UiDrawList.h"

namespace engine {

class Canvas;
class UiSystem;
struct UiDrawItem;

// Turns the UI system's widgets (images, fills, texts, outlines, rotated quads; back to front)
// into screen geometry. Sprites and fonts come from the AssetLibrary by name. The first call
// also gives the UI system the real font's metrics for its layout.
class UiRenderer {
public:
    static void Draw(UiSystem& ui, UiDrawList& list, int screenWidth, int screenHeight);
    // One world-space canvas, laid out on its own surface of `height` pixels.
    static void DrawCanvas(UiSystem& ui, const Canvas& canvas, UiDrawList& list, int height);
    static void DrawItem(const UiDrawItem& item, UiDrawList& list, int screenHeight);
};

} // namespace engine
