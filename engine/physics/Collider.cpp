/*
 * Ties a collider to the physics world while it is enabled and finds the body it moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    if (Geometry().shape == ColliderShape::Plane || !gameObject()) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

} // namespace engine
