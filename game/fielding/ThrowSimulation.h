#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

// A tuning aid for throws: on the space key it flies a copy of a projectile prefab from here to
// the target along a fixed-angle arc, moved by hand rather than by physics, and leaves it where it
// lands.
class ThrowSimulation : public engine::Component {
public:
    engine::Transform* Target = nullptr;
    float firingAngle = 45;  // degrees
    float gravity = 9.8f;
    std::string Projectile;  // prefab name
    bool simulating = false;

    void Update() override;
    engine::Routine SimulateProjectile();
};
