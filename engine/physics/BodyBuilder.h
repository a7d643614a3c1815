#pragma once
// Internal to engine/physics.
#include "engine/core/Math.h"

namespace engine {

struct BodyProxy;

// Makes a body's Bullet rigid body from its solid colliders: one shape, or a compound of several
// about their volume-weighted centre of mass; mass, inertia, constraints, swept-test settings.
// The swept-sphere integrator's bodies and kinematic ones are Bullet kinematic objects.
struct BodyBuilder {
    // Fills b.shape, b.childShapes, b.bt (not yet in the world), the centre of mass and the sphere
    // fields, for a body whose transform is at P, R.
    static void Build(BodyProxy& b, const Vec3& P, const Quat& R);
    // Colliders on animated children of a kinematic body move relative to it: keeps its shape in
    // step. False when the shape has to be built again (a lone part turned off-axis).
    static bool Refresh(BodyProxy& b, const Vec3& P, const Quat& R);
};

} // namespace engine
