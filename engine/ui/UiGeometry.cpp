/*
 * Works out where UI objects sit on the screen by chaining affine maps from parent to child. A
 * root canvas starts the chain with a scaled rectangle centred on the screen, and ChildFrame then
 * places an object inside its parent's rectangle from anchors, pivot, size and local transform.
 * FrameOf climbs the parents recursively and composes the maps on the way back down.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

glm::mat3 Translate(Vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scales first, then turns counter-clockwise. The columns are the images of the x and y axes: 90
// degrees with s = (2, 3) gives (0, 2) and (-3, 0).
glm::mat3 RotateScale(float degrees, Vec2 s) {
    const float r = degrees * math::kDeg2Rad;
    const float c = std::cos(r), sn = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    return m;
}

} // namespace

Vec2 UiFrame::ToScreen(Vec2 local) const { return Vec2(toScreen * glm::vec3(local, 1.0f)); }

Vec2 UiFrame::ToLocal(Vec2 screen) const {
    const float det = glm::determinant(toScreen);
    // Comparisons with not-a-number are false, so UiRect::Contains rejects the point without a
    // special case.
    if (std::abs(det) < 1e-12f) return {std::nanf(""), std::nanf("")};  // scaled to nothing: never hit
    return Vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
}

std::array<Vec2, 4> UiFrame::ScreenCorners() const {
    const Vec2 a = rect.min(), b = rect.max();
    return {ToScreen(a), ToScreen({a.x, b.y}), ToScreen(b), ToScreen({b.x, a.y})};
}

UiRect UiFrame::ScreenBounds() const {
    const auto c = ScreenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiGeometry::ScreenSize() {
    if (Engine* e = Engine::Current())
        if (InputSystem* in = e->FindSystem<InputSystem>()) return in->screenSize();
    return {1920, 1080};
}

UiFrame UiGeometry::CanvasFrame(const Canvas& canvas, Vec2 screen) {
    screen = canvas.LayoutSize(screen);
    const float s = canvas.ScaleFor(screen);
    const Vec2 size = screen / s;
    UiFrame f;
    // The origin is the canvas centre: a 1920x1080 layout at scale 2 gives a 960x540 rectangle
    // starting at (-480, -270), and (0, 0) maps to pixel (960, 540).
    f.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    f.toScreen = Translate(screen * 0.5f) * RotateScale(0, {s, s});
    return f;
}

UiFrame UiGeometry::ChildFrame(const UiFrame& parent, const GameObject& object) {
    // Objects without a RectTransform fill their parent.
    const RectTransform* rt = object.GetComponent<RectTransform>();
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, pos{0, 0}, delta{0, 0};
    if (rt) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        pos = rt->anchoredPosition;
        delta = rt->sizeDelta;
    }
    const UiRect& pr = parent.rect;
    const Vec2 anchorLo = pr.min() + aMin * pr.size();
    const Vec2 anchorHi = pr.min() + aMax * pr.size();
    // sizeDelta is added to the span between the anchors. In a parent 100 wide, anchors 0 to 1
    // with a delta of -20 give a width of 80; equal anchors make the delta the whole size.
    const Vec2 size = (anchorHi - anchorLo) + delta;
    const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + pos;
    UiFrame f;
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Transform& t = object.transform();
    const Vec3 scale = t.localScale();
    const float z = t.localEulerAngles().z;
    // The pivot is the local origin, so scale and rotation act around it before it is moved into
    // place. Only the z angle and the x and y scale count.
    f.toScreen = parent.toScreen * Translate(pivotAt) * RotateScale(z, {scale.x, scale.y});
    return f;
}

bool UiGeometry::IsRootCanvas(const GameObject& object) {
    if (!object.GetComponent<Canvas>()) return false;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

UiFrame UiGeometry::FrameOf(const GameObject& object, Vec2 screen) {
    // A nested canvas fails this test and is placed like an ordinary child of its parent.
    if (const Canvas* c = object.GetComponent<Canvas>(); c && IsRootCanvas(object)) return CanvasFrame(*c, screen);
    if (const Transform* p = object.transform().parent()) return ChildFrame(FrameOf(*p->gameObject(), screen), object);
    // Not under any canvas: the screen itself is the parent, one unit a pixel.
    UiFrame screenFrame;
    screenFrame.rect = {0, 0, screen.x, screen.y};
    return ChildFrame(screenFrame, object);
}

} // namespace engine
