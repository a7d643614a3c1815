#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

enum class ColliderShape { Box, Sphere, Capsule, Plane };

// The shape a collider describes, in its object's local space (before the object's scale).
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    bool operator==(const ColliderGeometry&) const = default;
};

// Base of every collider. A collider belongs to the nearest Rigidbody on its object or above it;
// without one it is static. A trigger does not push: it reports enter and exit of the solid
// colliders that overlap it. The fields are read at every physics step, so they can be changed
// at any time (a trigger that grows with its object's scale, a material swapped between
// deliveries). Disabling the component, or hiding its object, takes it out of the world; a trigger
// pair it was part of reports exit at once.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    // Null means PhysicMaterial::Default().
    std::shared_ptr<PhysicMaterial> material;

    virtual ColliderGeometry Geometry() const = 0;
    const PhysicMaterial& SharedMaterial() const { return material ? *material : PhysicMaterial::Default(); }
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space centre of the shape.
    Vec3 WorldCenter() const;

    // Register with and leave the physics world; a subclass that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    PhysicsWorld* world_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

} // namespace engine
