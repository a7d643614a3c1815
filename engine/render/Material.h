#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

enum class BlendMode { Opaque, Transparent, Additive };

// Surface appearance: colour times main texture (sampled at uv × scale + offset), lit per vertex
// by the sun and ambient light, then fogged. Materials are shared by default; a renderer hands
// out its own copy on the first write (MeshRenderer::GetMaterial).
class Material {
public:
    Material() = default;
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f),
                      std::shared_ptr<Texture> mainTexture = nullptr);

    std::string name;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;  // null draws as white
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;          // false: colour × texture only (sky, UI-like boards, effects)
    bool fog = true;
    bool doubleSided = false;
    // Drawn after the opaque queue, back to front, when blend is not Opaque; lower first otherwise.
    int renderQueue = 0;

    std::shared_ptr<Material> Clone() const;
    bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 1.0f; }
};

} // namespace engine
