#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The sky and light a stadium is seen in, put on the renderer whenever the stadium is shown: a
// floodlit ground plays into the evening, a county ground in the afternoon sun.
class StadiumAtmosphere : public engine::Component {
public:
    engine::Vec3 skyTop{0.25f, 0.48f, 0.85f}, skyHorizon{0.75f, 0.85f, 0.95f};
    engine::Vec3 sunColor{1.0f, 0.97f, 0.9f}, ambient{0.42f, 0.45f, 0.5f}, fogColor{0.72f, 0.8f, 0.9f};

    void OnEnable() override;
};
