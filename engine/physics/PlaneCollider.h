#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An endless plane through the object's position (plus `center`) facing its local up: a ground
// that nothing can fall through. Always static, even under a rigid body.
class PlaneCollider : public Collider {
public:
    ColliderGeometry Geometry() const override;
};

} // namespace engine
