#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {

// A picture for the UI: a whole texture or one rectangle of a sheet (icons packed together),
// given by its uv corners (top-left, bottom-right; v = 0 is the top row).
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec2 uv0{0.0f, 0.0f};
    glm::vec2 uv1{1.0f, 1.0f};
    // Left, top, right and bottom margins in texture pixels that a Sliced image keeps unscaled
    // (rounded corners); zero draws the sprite stretched whole.
    glm::vec4 border{0.0f};

    // The rectangle x, y, w, h (pixels from the top-left) of a sheet.
    static Sprite FromSheet(std::shared_ptr<Texture> sheet, int x, int y, int w, int h);
    float Aspect() const;  // width / height in pixels
};

} // namespace engine
