#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The practice scene's bowler until the match scene's bowler joins it: releases a
// "TrainingBall" a moment after each new delivery.
class PracticeBowlerStandIn : public engine::Component {
public:
    float runUpSeconds = 1.5f;  // from the new delivery to the release
    float releaseSpeed = 28.0f; // metres a second towards the batsman
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RunUp();
    engine::EventToken token_;
};
