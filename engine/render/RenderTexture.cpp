/*
 * Builds a texture that has a size but no pixels and clamps at its edges.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string n) : Texture(RenderTargetTag{}, width, height) {
    name = std::move(n);
    wrap = TextureWrap::Clamp;
}

} // namespace engine
