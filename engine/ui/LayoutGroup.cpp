/*
 * Decides when a container needs a new layout and supplies the measuring and placing helpers that
 * concrete groups build on. LayoutIfChanged compares a snapshot of settings, size and children
 * with the last one, and calls the derived ApplyLayout when they differ or the group was marked
 * dirty. Groups enabled before a UI system exists wait in a shared list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
    dirty_ = true;
    // Never creates the UI system (this may run while the engine walks its systems): with none
    // yet there is no canvas either, and the system adopts the waiting containers when the first
    // canvas creates it.
    Engine* e = Engine::Current();
    if (auto* ui = e ? e->FindSystem<UiSystem>() : nullptr)
        ui->RegisterLayout(this);
    else
        WaitingForUi().push_back(this);
}

std::vector<Ref<LayoutGroup>>& LayoutGroup::WaitingForUi() {
    static std::vector<Ref<LayoutGroup>> waiting;
    // Prunes references to destroyed groups on each access, so callers get only live entries.
    std::erase_if(waiting, [](const Ref<LayoutGroup>& r) { return !r; });
    return waiting;
}

void LayoutGroup::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* ui = e->FindSystem<UiSystem>()) ui->UnregisterLayout(this);
}

void LayoutGroup::MarkDirtyOn(GameObject* object) {
    if (!object) return;
    for (LayoutGroup* l : object->GetComponents<LayoutGroup>()) l->MarkDirty();
}

LayoutGroup::Settings LayoutGroup::SettingsSnapshot() const {
    return {padding.left, padding.right, padding.top, padding.bottom, float(childAlignment)};
}

// Cheap by design of what it compares: only the child count and the two end children are recorded.
// Swapping two middle children or resizing one goes unnoticed until MarkDirty is called.
LayoutGroup::Snapshot LayoutGroup::TakeSnapshot() const {
    Snapshot s;
    s.settings = SettingsSnapshot();
    s.size = UiGeometry::FrameOf(*gameObject()).rect.size();
    const auto& children = gameObject()->transform().children();
    s.childCount = children.size();
    if (!children.empty()) {
        s.firstChild = children.front();
        s.lastChild = children.back();
    }
    return s;
}

bool LayoutGroup::LayoutIfChanged() {
    Snapshot now = TakeSnapshot();
    if (!dirty_ && now == last_) return false;
    // Cleared before ApplyLayout so that a MarkDirty raised during the layout survives to the next
    // pass.
    dirty_ = false;
    ApplyLayout();
    last_ = now;
    return true;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : gameObject()->transform().children()) {
        GameObject* g = t->gameObject();
        // Tests the child's own active flag, so a container under an inactive parent still finds
        // its children.
        if (!g->activeSelf()) continue;
        if (auto* e = g->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(&RectTransform::Of(*g));
    }
    return out;
}

// An axis the layout controls starts at 0, so a child without a preferred size collapses there
// unless the group stretches it. Preferred sizes of 0 or more apply even on axes that are not
// controlled.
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
    // Both anchors go to the parent's upper-left corner, which makes sizeDelta the actual size.
    // Positions refer to the pivot with y upwards: a 100 by 40 child with a centred pivot at
    // offset (10, 20) gets (60, -40).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // topLeftOffset: x rightwards and y downwards from the container's upper-left corner.
    child.anchoredPosition = {topLeftOffset.x + child.pivot.x * size.x,
                              -topLeftOffset.y - (1 - child.pivot.y) * size.y};
}

Vec2 LayoutGroup::AlignmentFractions() const {
    const int a = static_cast<int>(childAlignment);
    // Relies on alignment values running row by row from the upper left, three per row: value 5
    // gives (1, 0.5), the right edge at mid-height.
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

} // namespace engine
