/*
 * Turns a collider description and a world scale into a Bullet shape, or into a volume for
 * weighing it. Both switches derive the dimensions in the same way, so a change to one belongs in
 * the other too. Signs are dropped from scale and sizes, so a mirrored object gets the same shape.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"

namespace engine {

float ShapeBuilder::Volume(const ColliderGeometry& g, const Vec3& scale) {
    Vec3 s = glm::abs(scale);
    switch (g.shape) {
        case ColliderShape::Box: return std::max(1e-9f, std::abs(g.size.x * g.size.y * g.size.z) * s.x * s.y * s.z);
        case ColliderShape::Sphere: {
            float r = std::abs(g.radius) * std::max({s.x, s.y, s.z});
            return std::max(1e-9f, 4.18879f * r * r * r);
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            // The two axes across the capsule: for axis 1 (Y) they are 2 and 0. The larger scale
            // wins, because the cross-section has to stay round.
            float r = std::abs(g.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // The height counts both end caps: height 2 with radius 0.5 leaves a straight part of
            // 1, and height 0.8 leaves 0, a plain sphere.
            float h = std::max(0.0f, std::abs(g.height) * s[axis] - 2 * r);
            return std::max(1e-9f, 3.14159f * r * r * h + 4.18879f * r * r * r);
        }
        case ColliderShape::Plane: return 0;
    }
    return 1e-9f;
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Make(const ColliderGeometry& g, const Vec3& scale) {
    Vec3 s = glm::abs(scale);
    switch (g.shape) {
        case ColliderShape::Box: {
            Vec3 half = glm::max(glm::abs(g.size) * s * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet's default margin (4 cm) is larger than a thin post or board.
            float smallest = std::min({half.x, half.y, half.z});
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the 0.04 cap
            // holds.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(1e-4f, std::abs(g.radius) * std::max({s.x, s.y, s.z})));
        case ColliderShape::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            float r = std::max(1e-4f, std::abs(g.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]));
            float h = std::max(0.0f, std::abs(g.height) * s[axis] - 2 * r);
            // Bullet has a class for each axis, Y being the plain one, and takes the length
            // between the cap centres, which is h.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        // Size and scale play no part: the plane runs through the local origin, and the object's
        // pose places and tilts it.
        case ColliderShape::Plane: return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    }
    return std::make_unique<btSphereShape>(0.01f);
}

} // namespace engine
