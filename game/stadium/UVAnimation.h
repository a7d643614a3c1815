#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}

// A crowd stand that moves: steps its material's texture offset along a row of a sprite sheet on
// real-time waits, so the crowd keeps moving while the game is paused. A sheet with no frames
// across is refused (the loop would never wait).
class UVAnimation : public engine::Component {
public:
    engine::Vec2 textureMatrix{0, 0};  // frames across and down
    float timeBetweenFrames = 0.1f;
    float minStartDelay = 0.5f, maxStartDelay = 0.5f;
    bool animate = false;
    bool animateCrowd = true;
    float minAnimTime = 5, maxAnimTime = 10;
    float _xOffset = 0, _yOffset = 0;
    engine::MeshRenderer* _renderer = nullptr;
    float x_timevalue = 100;  // milliseconds per frame
    // Rows played so far (for the frame-rate guard's tests and the sim's log).
    int rowsPlayed = 0;

    void Start() override;
    void Update() override;

private:
    engine::Routine Begin();
    engine::Routine Loop();
    bool Valid();
    bool refused_ = false;
    uint32_t looks_ = 0;  // the start delays' own generator
};
