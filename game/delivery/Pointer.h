#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The aim marker on the pitch. In its parent's frame local x is the length (-0.5 short of a
// length, 0 a yorker) and local z the line; the stick (or the arrow keys) moves it and the line
// narrows on one side as the marker comes up to the batsman.
class Pointer : public engine::Component {
public:
    float Speed = 10;            // local units per second at full stick
    engine::Vec3 startPosition{-0.2f, 0, 0};
    float HorizontalValue = 0, Limiter = 0, LHV = -0.35f, RHV = 0.35f;

    void Start() override;
    void Update() override;
    // One move by the given axes over dt, then the bounds (the same work Update does).
    void Move(float horizontal, float vertical, float dt);
    // Puts the marker inside the bounds of the current side.
    void Clamp();
};
