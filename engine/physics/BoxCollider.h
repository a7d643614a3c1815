#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` (full edge lengths) around `center`, scaled with its object.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    ColliderGeometry Geometry() const override;
};

} // namespace engine
