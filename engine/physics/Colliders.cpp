// The four collider shapes: what each one describes to the physics world.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.size = size;
    return g;
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

float SphereCollider::WorldRadius() const {
    Vec3 s = glm::abs(transform().lossyScale());
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 1) gives
    // 1.
    return radius * std::max({s.x, s.y, s.z});
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    int axis = std::clamp(direction, 0, 2);
    float axial = s[axis];
    // The two axes across the capsule share one radius, so the larger of their scales is used.
    float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    worldRadius = std::abs(radius) * radial;
    // Half the height less one cap: height 2 and radius 0.5 give 0.5 either side of the centre.
    // Height 0.6 would go negative, so it becomes 0 and both ends meet, leaving a sphere.
    float half = std::max(0.0f, 0.5f * std::abs(height) * axial - worldRadius);
    Vec3 dir(0);
    dir[axis] = 1;
    Quat r = t.rotation();
    Vec3 c = WorldCenter();
    a = c - r * dir * half;
    b = c + r * dir * half;
}

// Only the centre is passed on; size, radius and height keep their defaults and do not describe
// the plane.
ColliderGeometry PlaneCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Plane;
    g.center = center;
    return g;
}

} // namespace engine
