#pragma once
#include "engine/core/Component.h"

// Carry of the last big hit through the air, in metres, published for the six-distance readout.
// The measuring itself lives on the ball and grows in this class.
class HitDistance : public engine::Component {
public:
    static inline float distance = 0;
};
