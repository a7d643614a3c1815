#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// A flat shadow that follows an object across the ground, keeping its own height.
class SimpleBlobShadow : public engine::Component {
public:
    engine::Transform* target = nullptr;
    engine::Vec3 offset{0, 5, 0};  // the height part is not used

    void FixedUpdate() override;
    void LateUpdate() override { FixedUpdate(); }
};
