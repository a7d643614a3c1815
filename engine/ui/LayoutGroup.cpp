#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : gameObject()->transform().children()) {
        GameObject* g = t->gameObject();
        if (!g->activeSelf()) continue;
        if (auto* e = g->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(&RectTransform::Of(*g));
    }
    return out;
}

Vec2 LayoutGroup::PreferredSize(RectTransform& child, bool controlWidth, bool controlHeight) {
    Vec2 size = child.rect().size();
    if (controlWidth) size.x = 0;
    if (controlHeight) size.y = 0;
    if (auto* e = child.gameObject()->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeftOffset, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // topLeftOffset: x rightwards and y downwards from the container's upper-left corner.
    child.anchoredPosition = {topLeftOffset.x + child.pivot.x * size.x,
                              -topLeftOffset.y - (1 - child.pivot.y) * size.y};
}

Vec2 LayoutGroup::AlignmentFractions() const {
    const int a = static_cast<int>(childAlignment);
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

} // namespace engine
