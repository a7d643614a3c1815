#pragma once
#include "engine/core/Component.h"

// Steps a stand's crowd sprite sheet one frame across every `secondsPerFrame` of real time, so
// the crowd moves even while the game is paused. Each stand starts at its own frame.
class DemoCrowdWave : public engine::Component {
public:
    int framesAcross = 4;
    float secondsPerFrame = 0.12f;
    int startFrame = 0;

    void Update() override;
};
