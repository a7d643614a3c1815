/*
 * Stacks children in a row or column with one routine, by indexing vectors with an along axis and
 * an across axis. ApplyLayout first measures every child to find the spare room, then walks a
 * cursor through the slots and places each child. The order matters, because a slot's size depends
 * on the total of all children.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutGroup::Settings HorizontalOrVerticalLayoutGroup::SettingsSnapshot() const {
    Settings s = LayoutGroup::SettingsSnapshot();
    s[5] = spacing;
    s[6] = childControlWidth ? 1.0f : 0.0f;
    s[7] = childControlHeight ? 1.0f : 0.0f;
    s[8] = childForceExpandWidth ? 1.0f : 0.0f;
    s[9] = childForceExpandHeight ? 1.0f : 0.0f;
    s[10] = reverseArrangement ? 1.0f : 0.0f;
    s[11] = vertical_ ? 1.0f : 0.0f;
    return s;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    // Reverses only this local list; the hierarchy order stays as it was.
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    const Vec2 size = self->rect().size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const Vec2 align = AlignmentFractions();  // x: 0 left .. 1 right; y: 0 top .. 1 bottom

    std::vector<Vec2> sizes;
    // Starts with the gaps between children; the empty check above keeps the unsigned size() - 1
    // from wrapping.
    float total = spacing * float(children.size() - 1);
    for (RectTransform* c : children) {
        Vec2 s = PreferredSize(*c, childControlWidth, childControlHeight);
        if (controlAcross && expandAcross) s[across] = inner[across];
        sizes.push_back(s);
        total += s[along];
    }
    // With 400 inside, three 100-long children and gaps of 10, the total is 320 and 80 is spare:
    // expanding adds about 26.7 to each slot, while centring starts the block at 40. Children that
    // overflow leave no spare, so they start at the leading edge and run past the far one.
    const float spare = std::max(0.0f, inner[along] - total);
    const float perChild = expandAlong ? spare / float(children.size()) : 0.0f;
    // Where the block starts along the axis, measured from the leading padding edge.
    float cursor = expandAlong ? 0.0f : spare * align[along];
    const Vec2 lead{padding.left, padding.top};

    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float slot = s[along] + perChild;
        float inSlot = 0;
        // A controlled child grows to fill its slot; otherwise it keeps its size and alignment
        // positions it inside the slot.
        if (controlAlong)
            s[along] = slot;
        else
            inSlot = (slot - s[along]) * align[along];
        Vec2 offset;
        offset[along] = lead[along] + cursor + inSlot;
        offset[across] = lead[across] + (inner[across] - s[across]) * align[across];
        Place(*children[i], offset, s);
        // Advances by the slot, not the child's size, so room left around a child is kept.
        cursor += slot + spacing;
    }
}

} // namespace engine
