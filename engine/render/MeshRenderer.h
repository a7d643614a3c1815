#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class CharacterRig;

// Draws a mesh with one material per slot. Slot i uses sub-mesh i; slots past the last sub-mesh
// draw the last one again, so a second material over a one-piece face or shirt overlays it (face
// masks, shirt numbers). Materials are shared until written through GetMaterial, which gives the
// renderer its own copy, so dressing one character never changes another.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Skinned parts follow the bones of this rig instead of their own transform.
    Ref<CharacterRig> rig;
    int layer = 0;  // matched against Camera::cullingMask

    void OnEnable() override;
    void OnDisable() override;

    size_t MaterialCount() const { return materials_.size(); }
    // The material asset in a slot, shared with other renderers (null past the end).
    const std::shared_ptr<Material>& GetSharedMaterial(size_t slot = 0) const;
    void SetSharedMaterial(const std::shared_ptr<Material>& material, size_t slot = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    // This renderer's own copy of a slot's material, made on first use; null past the end.
    Material* GetMaterial(size_t slot = 0);
    // Drops every slot after `count` (e.g. 1: keep only the first material).
    void KeepMaterials(size_t count);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

} // namespace engine
