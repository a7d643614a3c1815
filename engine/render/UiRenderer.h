#pragma once
#include "engine/render/UiDrawList.h"

namespace engine {

class UiSystem;
struct UiDrawItem;

// Turns the UI system's widgets (images, fills, texts, outlines, rotated quads; back to front)
// into screen geometry. Sprites and fonts come from the AssetLibrary by name. The first call
// also gives the UI system the real font's metrics for its layout.
class UiRenderer {
public:
    static void Draw(UiSystem& ui, UiDrawList& list, int screenWidth, int screenHeight);
    static void DrawItem(const UiDrawItem& item, UiDrawList& list, int screenHeight);
};

} // namespace engine
