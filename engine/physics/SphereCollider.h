#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius scales with the largest axis of its object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderGeometry Geometry() const override;
    float WorldRadius() const;
};

} // namespace engine
