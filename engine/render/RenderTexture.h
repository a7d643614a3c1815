#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

// A texture the device draws into: a camera's view (Camera::targetTexture) or a world-space
// canvas (CanvasTexture), then sampled by any material or UI image like another texture. Like
// every texture its top row is v = 0. It holds no pixels in memory; until something is drawn
// into it, it samples as white (like a texture without pixels).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");

    // What a canvas drawn into it starts from (a camera clears to its own colour or sky).
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "RenderTexture") {
        return std::make_shared<RenderTexture>(width, height, std::move(name));
    }
};

} // namespace engine
