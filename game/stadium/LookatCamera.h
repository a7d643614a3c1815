#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Turns a billboard about the vertical axis to face the main camera, easing toward it. Without an
// object called "MainCamera" it follows whichever camera renders.
class LookatCamera : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    float lookspeed = 10;

    void Start() override;
    void FixedUpdate() override;
};
