#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The aim marker on the pitch. In its parent's frame local x is the length (-0.5 short of a
// length, 0 a yorker) and local z the line; the stick (or the arrow keys) moves it and the line
// narrows on one side as the marker comes up to the batsman.
//
// The stick steers the marker as the bowler sees the pitch: up sends it down the pitch toward the
// batsman (fuller), right moves it to the right of the screen. The speeds are slow enough for a
// thumb: a full push crosses the whole length in about 1.7 s and the whole line in about 1.4 s,
// and a half push goes half as fast.
class Pointer : public engine::Component {
public:
    float Speed = 0.3f;          // length, local units per second at full stick (the range is 0.5)
    float LineSpeed = 0.5f;      // line, local units per second at full stick (the range is 0.7)
    engine::Vec3 startPosition{-0.2f, 0, 0};
    float HorizontalValue = 0, Limiter = 0, LHV = -0.35f, RHV = 0.35f;

    void Start() override;
    void Update() override;
    // One move by the stick's axes (right and up positive) over dt, then the bounds (the same
    // work Update does).
    void Move(float horizontal, float vertical, float dt);
    // Puts the marker inside the bounds of the current side.
    void Clamp();
};
