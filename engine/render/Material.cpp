/*
 * Builds materials and copies them; a clone gets its own values but shares the texture with its
 * source.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string n, const glm::vec4& c, std::shared_ptr<Texture> tex)
    : name(std::move(n)), color(c), mainTexture(std::move(tex)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

} // namespace engine
