#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a collision-enter callback learns about the contact, from the receiver's side. The
// pointers are valid for the duration of the callback; keep Ref<> handles to hold on to them.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null for a static collider
    Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
    Vec3 point{0, 0, 0};               // world contact point
    Vec3 normal{0, 1, 0};              // unit normal, pointing from the other collider towards this one
    // Velocity of the other side minus this side's at the contact, just before the impact.
    Vec3 relativeVelocity{0, 0, 0};
};

} // namespace engine
