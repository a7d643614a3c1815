/*
 * Keeps one material per slot and, beside it, a flag saying whether that material is this
 * renderer's private copy. Setting a shared material clears the flag; GetMaterial clones what it
 * finds while the flag is clear, so later calls return the same copy. Both vectors must stay the
 * same length.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// GetSharedMaterial returns a reference, so a slot out of range needs a null pointer that outlives
// the call.
const std::shared_ptr<Material> kNoMaterial;
}

void MeshRenderer::OnEnable() { Engine::Get().System<RenderSystem>().Register(this); }
void MeshRenderer::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

const std::shared_ptr<Material>& MeshRenderer::GetSharedMaterial(size_t slot) const {
    return slot < materials_.size() ? materials_[slot] : kNoMaterial;
}

void MeshRenderer::SetSharedMaterial(const std::shared_ptr<Material>& material, size_t slot) {
    if (slot >= materials_.size()) {
        materials_.resize(slot + 1);
        owned_.resize(slot + 1, false);
    }
    materials_[slot] = material;
    owned_[slot] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

Material* MeshRenderer::GetMaterial(size_t slot) {
    if (slot >= materials_.size()) return nullptr;
    if (!owned_[slot]) {
        materials_[slot] = materials_[slot] ? materials_[slot]->Clone() : std::make_shared<Material>("Default");
        owned_[slot] = true;
    }
    return materials_[slot].get();
}

void MeshRenderer::KeepMaterials(size_t count) {
    if (count < materials_.size()) {
        materials_.resize(count);
        owned_.resize(count);
    }
}

} // namespace engine
