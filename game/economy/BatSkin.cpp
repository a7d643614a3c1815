/*
 * Hides all the listed bat models on waking, then shows the one the shop reports as selected,
 * skipping empty references.
 */
#include "game/economy/BatSkin.h"

#include "engine/core/GameObject.h"
#include "game/economy/ShopCategory.h"

void BatSkin::Awake() {
    if (Batmodels.empty()) return;
    for (auto& m : Batmodels)
        if (engine::GameObject* g = m.Get()) g->SetActive(false);
    const int i = ShopCategory::OwnedSelection("bat", static_cast<int>(Batmodels.size()));
    if (engine::GameObject* g = Batmodels[static_cast<size_t>(i)].Get()) g->SetActive(true);
}
