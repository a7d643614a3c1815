#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// An on-screen stick. While pressed, the pointer's offset from the centre of this rectangle,
// divided by its radius (half the smaller side) and clamped to the unit circle, feeds the input
// axes (by default "Horizontal" and "Vertical"); the handle follows it. Releasing, disabling or
// hiding the stick returns the axes to 0.
class VirtualJoystick : public Selectable {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Ref<RectTransform> handle;
    float handleRange = 1.0f;  // how far the handle travels, in radii
    float deadZone = 0.0f;     // offsets shorter than this (in radii) read 0

    Vec2 value() const { return value_; }

    void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
    void OnDrag(const PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    void Release();
    void Publish();

    Vec2 value_{0, 0};
};

} // namespace engine
