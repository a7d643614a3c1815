#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic;

// One visible widget, ready to draw: the UI system lists these back to front. Positions and sizes
// are screen pixels with y upwards (flip for a y-down target: yDown = screenHeight - y).
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    // Lower-left, upper-left, upper-right, lower-right (rotated widgets have a non-axis-aligned quad).
    std::array<Vec2, 4> corners{};
    UiRect screenRect;        // bounds of the corners
    float rotationDegrees = 0;  // counter-clockwise
    // The graphic's colour times its control's state tint, alpha times every canvas group above.
    Color color;
    int sortingOrder = 0;

    // Image
    std::string sprite;  // empty: a plain colour rectangle
    ImageType imageType = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Text: the string exactly as set (never markup), its wrapped lines, pixel metrics.
    std::string text;
    std::vector<std::string> lines;
    std::string font;
    float fontSize = 0;    // pixels
    float lineHeight = 0;  // pixels between baselines, line spacing included
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;

    // Outline (drawn behind, offset by the distance in pixels and its mirrors).
    bool outline = false;
    Color outlineColor;
    Vec2 outlineDistance{0, 0};
};

} // namespace engine
