/*
 * Turns a pixel rectangle of a sheet into uv corners, and uv corners back into an aspect ratio.
 */
#include "engine/render/Sprite.h"

#include <cmath>

namespace engine {

Sprite Sprite::FromSheet(std::shared_ptr<Texture> sheet, int x, int y, int w, int h) {
    Sprite s;
    if (!sheet) return s;
    const glm::vec2 size(sheet->Width(), sheet->Height());
    s.uv0 = glm::vec2(x, y) / size;
    // With a 256 pixel wide sheet, x = 64 and w = 32 give u from 0.25 to 0.375.
    s.uv1 = glm::vec2(x + w, y + h) / size;
    s.texture = std::move(sheet);
    return s;
}

float Sprite::Aspect() const {
    if (!texture) return 1.0f;
    const float w = (uv1.x - uv0.x) * texture->Width(), h = (uv1.y - uv0.y) * texture->Height();
    return h != 0.0f ? std::abs(w / h) : 1.0f;
}

} // namespace engine
