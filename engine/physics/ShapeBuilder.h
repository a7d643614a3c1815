#pragma once
// Internal to engine/physics.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

// Bullet shapes for our collider descriptions, at a given world scale.
struct ShapeBuilder {
    static std::unique_ptr<btCollisionShape> Make(const ColliderGeometry& g, const Vec3& scale);
    // Volume in cubic metres, to weigh colliders when placing a body's centre of mass.
    static float Volume(const ColliderGeometry& g, const Vec3& scale);
};

} // namespace engine
