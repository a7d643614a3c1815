/*
 * Looks up one material on waking and puts it in every slot of each mesh renderer below.
 */
#include "game/economy/WicketSkins.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/ShopCategory.h"

void WicketSkins::Awake() {
    if (mats.empty()) return;
    const auto& mat = mats[static_cast<size_t>(ShopCategory::OwnedSelection("wickets", static_cast<int>(mats.size())))];
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        // A renderer that reports no materials still gets slot 0 set.
        const size_t slots = std::max<size_t>(r->MaterialCount(), 1);
        for (size_t s = 0; s < slots; ++s) r->SetSharedMaterial(mat, s);
    }
}
