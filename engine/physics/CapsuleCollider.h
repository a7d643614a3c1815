#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (`direction` 0 X, 1 Y, 2 Z); `height` is measured end to end,
// caps included, and never drops below the diameter.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderGeometry Geometry() const override;
    // The axis segment and radius in world space (cloth and tests use it).
    void WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const;
};

} // namespace engine
