#pragma once
#include "engine/core/Component.h"
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;
class RectTransform;

// Padding inside a layout group, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout containers: they place their active children (skipping those with a
// LayoutElement that ignores layout) before hit testing and drawing. Children are anchored to the
// container's upper-left corner by the layout.
//
// A container is laid out again only when something it reads changed: it sees by itself its own
// size, its settings, children added, removed, shown, hidden or destroyed, and LayoutElements
// added or removed. Code that changes a child's own size or a LayoutElement's values later
// (after the frame it was created) calls MarkDirty on the container.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void ApplyLayout() = 0;

    // Lays the children out again at the next layout pass.
    void MarkDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Marks every container on `object` (a child changed under it).
    static void MarkDirtyOn(GameObject* object);
    // Runs ApplyLayout if anything it reads changed since the last run; true if it ran.
    bool LayoutIfChanged();

    void OnEnable() override;
    void OnDisable() override;

    // Containers enabled while no UI system existed; the system adopts them when it starts.
    static std::vector<Ref<LayoutGroup>>& WaitingForUi();

protected:
    // Children that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's size for the layout: its LayoutElement's preferred size where set; else, on an
    // axis the layout controls, 0 (the child only takes what expansion gives it), and on an axis
    // it does not, the child's current size.
    static Vec2 PreferredSize(RectTransform& child, bool controlWidth = false, bool controlHeight = false);
    // Places a child with its upper-left corner `topLeftOffset` right of and below the
    // container's upper-left corner, at `size`.
    static void Place(RectTransform& child, Vec2 topLeftOffset, Vec2 size);
    // Horizontal and vertical fractions (0 left/top .. 1 right/bottom) of childAlignment.
    Vec2 AlignmentFractions() const;

    // What the concrete container reads from its own settings, packed as numbers; a change of
    // any is a change of layout.
    using Settings = std::array<float, 16>;
    virtual Settings SettingsSnapshot() const;

private:
    // Everything the container checks each pass without visiting its children.
    struct Snapshot {
        Settings settings{};
        Vec2 size{0, 0};
        size_t childCount = 0;
        const void* firstChild = nullptr;
        const void* lastChild = nullptr;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot TakeSnapshot() const;

    bool dirty_ = true;
    Snapshot last_;
};

} // namespace engine
