#include "game/modes/CaptainStage.h"

#include "engine/core/Transform.h"

using namespace engine;

void CaptainStage::OnEnable() {
    if (GameObject* s = stage.Get()) s->SetActive(true);
    faded_.clear();
    Transform* parent = transform().parent();
    if (!parent) return;
    for (Transform* child : parent->children()) {
        if (child == &transform()) break;  // what comes after is drawn over this panel anyway
        GameObject& g = *child->gameObject();
        if (!g.activeSelf()) continue;  // a hidden panel keeps its looks for when it is shown
        Faded f;
        CanvasGroup* group = g.GetComponent<CanvasGroup>();
        if (!group) group = g.AddComponent<CanvasGroup>();  // alpha 1 when put back: no change
        f.group = group;
        f.alpha = group->alpha;
        group->alpha = 0;
        faded_.push_back(f);
    }
}

void CaptainStage::OnDisable() {
    if (GameObject* s = stage.Get()) s->SetActive(false);
    for (const Faded& f : faded_) {
        if (CanvasGroup* group = f.group.Get()) group->alpha = f.alpha;
    }
    faded_.clear();
}
