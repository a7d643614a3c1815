#pragma once
#include "engine/core/Component.h"

// A gentle grow-and-shrink of a UI element that calls for attention ("SPIN NOW !"). Real time,
// so it beats on while the game is paused.
class UiPulse : public engine::Component {
public:
    float amplitude = 0.08f;  // extra scale at the peak
    float period = 0.8f;      // seconds per beat

    void Update() override;
    void OnDisable() override;

private:
    double t_ = 0;
};
