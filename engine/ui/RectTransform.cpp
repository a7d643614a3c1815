/*
 * Converts between the stored anchor values and the forms callers work with. The setters rewrite
 * sizeDelta and anchoredPosition, while the geometry queries ask UiGeometry for this object's
 * frame at the time of the call. Enabling and disabling mark the layout containers on the direct
 * parent dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(insetMin);
    // Offsets point right and up, so an inset of 10 from the right edge is an offsetMax.x of -10.
    SetOffsetMax(-insetMax);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    // Keeps offsetMax fixed: with pivot 0.5, an offset of 10 shrinks the width by 10 and moves the
    // pivot right by 5.
    anchoredPosition += offset * (Vec2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize = UiGeometry::ScreenSize();
    // Without a parent the screen size stands in. In a 400-wide parent with anchors 0 to 1, size
    // 300 gives sizeDelta -100.
    if (const Transform* p = transform().parent()) parentSize = UiGeometry::FrameOf(*p->gameObject()).rect.size();
    sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

UiRect RectTransform::rect() const { return UiGeometry::FrameOf(*gameObject()).rect; }

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    return UiGeometry::FrameOf(*gameObject()).ScreenCorners();
}

UiRect RectTransform::ScreenRect() const { return UiGeometry::FrameOf(*gameObject()).ScreenBounds(); }

bool RectTransform::ContainsScreenPoint(Vec2 p) const { return UiGeometry::FrameOf(*gameObject()).Contains(p); }

Vec2 RectTransform::ScreenToLocal(Vec2 p) const { return UiGeometry::FrameOf(*gameObject()).ToLocal(p); }

void RectTransform::OnEnable() {
    if (const Transform* p = transform().parent()) LayoutGroup::MarkDirtyOn(p->gameObject());
}

void RectTransform::OnDisable() {
    if (const Transform* p = transform().parent()) LayoutGroup::MarkDirtyOn(p->gameObject());
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

} // namespace engine
