/*
 * Turns pointer positions into a stick value no longer than 1 and writes it to two named input
 * axes. Presses and drags go through Follow and releases through Release; both store the value,
 * move the handle and end in Publish.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VirtualJoystick::Follow(Vec2 screen) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    const Vec2 local = rt->ScreenToLocal(screen);
    // Stopping here on a zero radius or non-finite point keeps NaN out of the axes.
    if (radius <= 0 || !std::isfinite(local.x) || !std::isfinite(local.y)) return;
    Vec2 v = (local - r.center()) / radius;
    const float len = glm::length(v);
    if (len > 1) v /= len;
    if (len < deadZone) v = {0, 0};
    value_ = v;
    // With radius 50, a drag 100 units right is clamped to (1, 0), so the handle moves 50 times
    // handleRange.
    if (RectTransform* h = handle.Get()) h->anchoredPosition = v * radius * handleRange;
    Publish();
}

void VirtualJoystick::Release() {
    value_ = {0, 0};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
    Publish();
}

void VirtualJoystick::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void VirtualJoystick::Publish() {
    Engine* e = Engine::Current();
    if (!e) return;
    auto& input = e->System<InputSystem>();
    input.SetVirtualAxis(horizontalAxis, value_.x);
    input.SetVirtualAxis(verticalAxis, value_.y);
}

} // namespace engine
