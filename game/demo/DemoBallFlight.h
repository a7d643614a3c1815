#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Flies the demo ball through a delivery on a loop: from the bowler's hand to a bounce, on to the
// bat, then struck away into the covers; the trail is cleared when it goes back to the hand.
// Positions come straight from scaled time, so every run (and every screenshot) is the same.
class DemoBallFlight : public engine::Component {
public:
    float cycleSeconds = 3.0f;
    engine::Vec3 release{0.55f, 2.15f, -8.9f};
    engine::Vec3 bounce{0.15f, 0.036f, 4.2f};
    engine::Vec3 bat{0.05f, 0.75f, 8.6f};
    engine::Vec3 struck{-34.0f, 0.5f, -6.0f};

    void Update() override;
    // The ball's position `t` seconds into a cycle.
    engine::Vec3 PositionAt(float t) const;

private:
    int lastCycle_ = -1;
};
