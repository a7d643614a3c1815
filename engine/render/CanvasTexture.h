#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class Canvas;

// The texture a world-space canvas on the same object is drawn into, every frame the canvas is
// active, before the views that may show it. Put `texture()` on any material (a screen's face, a
// board) or UI image. The texture is made on first use at the canvas's surface size (set that
// first) and kept for the component's life, so whoever holds it keeps seeing the canvas.
class CanvasTexture : public Component {
public:
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    // The texture, made on first use.
    const std::shared_ptr<RenderTexture>& texture();
    // The world-space canvas drawn, or null (with an error line once) when there is none.
    Canvas* canvas();

private:
    std::shared_ptr<RenderTexture> texture_;
    bool warned_ = false;
};

} // namespace engine
