/*
 * Moves each centred child's offset from the panel's middle into its anchors; Widen first
 * stretches the box itself, then spreads its children over the box's authored width.
 */
#include "game/menus/WideLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace wide_layout {

void Spread(engine::GameObject& panel, float referenceWidth) { SpreadColumns(panel, {}, referenceWidth); }

void SpreadColumns(engine::GameObject& panel, const std::vector<Column>& columns, float referenceWidth) {
    if (referenceWidth <= 0) return;
    for (engine::Transform* child : panel.transform().children()) {
        engine::RectTransform& rt = engine::RectTransform::Of(*child->gameObject());
        if (rt.anchorMin.x != 0.5f || rt.anchorMax.x != 0.5f) continue;
        const float x = rt.anchoredPosition.x;
        float centre = x;
        for (const Column& c : columns)
            if (x >= c.from && x < c.to) {
                centre = c.centre;
                break;
            }
        // With no columns, x 480 on a 1920 panel gives anchor 0.75 and offset 0. In a column
        // centred on 500 it keeps offset -20 from the shared anchor.
        rt.anchorMin.x = rt.anchorMax.x = 0.5f + centre / referenceWidth;
        rt.anchoredPosition.x = x - centre;
    }
}

void Widen(engine::GameObject& box, float parentReferenceWidth) {
    engine::RectTransform& rt = engine::RectTransform::Of(box);
    if (rt.anchorMin.x != 0.5f || rt.anchorMax.x != 0.5f) return;
    const float width = rt.sizeDelta.x;
    rt.anchorMin.x = 0;
    rt.anchorMax.x = 1;
    // A 1500-wide box in a 1920 parent gets -420, so a 2400 parent makes it 1980 wide.
    rt.sizeDelta.x = width - parentReferenceWidth;  // the same margins either side as authored
    Spread(box, width);
}

}  // namespace wide_layout
