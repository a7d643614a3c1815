#pragma once
// Internal to engine/physics.
#include <btBulletCollisionCommon.h>

namespace engine {

// Exact sweeps of a sphere's centre along a segment against the shapes the ball meets most: boxes
// and spheres. Bullet's own cast rounds a box's edges by its collision margin (up to 4 cm), which
// makes a flush joint between two boxes a dip and lets a ball graze past a corner it touches.
struct SphereCast {
    // The first point of the segment a-b (world) where a sphere of radius r touches `shape` at
    // `pose`: its fraction along the segment and the unit normal from the shape towards the sphere
    // there. False when the shape is neither a box nor a sphere (`handled` false) or when the
    // sphere never touches it.
    static bool Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& a, const btVector3& b,
                     btScalar r, btScalar& fraction, btVector3& normal, bool& handled);
    // Distance from the sphere's surface to the shape (negative inside) and the normal towards the
    // sphere. Boxes and spheres only.
    static btScalar Distance(const btCollisionShape& shape, const btTransform& pose, const btVector3& c, btScalar r,
                             btVector3& normal);
    static bool Handles(const btCollisionShape& shape) {
        int t = shape.getShapeType();
        return t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE;
    }
};

} // namespace engine
