/*
 * Indexes mats by the shop selection once, on waking, and changes material slot 0 only, so a
 * renderer's further slots keep theirs.
 */
#include "game/economy/UmpireSkins.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/ShopCategory.h"

void UmpireSkins::Awake() {
    if (mats.empty()) return;
    const auto& mat = mats[static_cast<size_t>(ShopCategory::OwnedSelection("umpires", static_cast<int>(mats.size())))];
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) r->SetSharedMaterial(mat, 0);
}
