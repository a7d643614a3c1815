#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

// The picture behind the menus, drawn in code: a stadium at night under its floodlights, the
// stands full, the field striped and the pitch in the middle. It is drawn no brighter than its
// tint in any channel (kTint, the colour of the image showing it), so a text that reads on the
// tint reads on every part of the picture.
class MenuBackdrop {
public:
    static constexpr const char* kSprite = "MenuBackdrop";
    // The name of the image showing it, the first child of each full page.
    static constexpr const char* kObject = "Backdrop";
    static const engine::Color kTint;
    // Registers the picture (drawn on the first call).
    static void Register();
    static std::shared_ptr<engine::Texture> Draw(int width, int height);
};
