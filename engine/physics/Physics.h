#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// World-wide physics settings of the current engine, for code that does not hold the world.
struct Physics {
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
};

} // namespace engine
