/*
 * Keeps a body's settings, velocities and pending pushes on the component, for the physics world
 * to use when it steps. OnEnable registers with the world and OnDisable leaves it; in between,
 * mass, kinematic and constraint changes go through Changed, which tells the world to rebuild the
 * body. AddForce and AddTorque only add to the pending sums. Position and rotation are not stored
 * here but read from and written to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

// With world_ cleared, Changed and WakeUp do nothing and IsSleeping is false until the next
// OnEnable; the setters still store their values.
void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated test so that NaN, which fails every ordering comparison, is refused
    // along with zero and negative masses.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        Log::Error("Rigidbody '" + name() + "': mass " + std::to_string(kilograms) + " is not valid; keeping " +
                   std::to_string(mass_));
        return;
    }
    mass_ = kilograms;
    Changed();
}

void Rigidbody::SetDrag(float perSecond) { drag_ = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0; }
void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0;
}
void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; }

void Rigidbody::SetIsKinematic(bool on) {
    // Repeating the current value must not cost a rebuild.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (on) {
        velocity_ = angularVelocity_ = Vec3(0);
        pendingImpulse_ = pendingVelocityChange_ = pendingAngularImpulse_ = pendingAngularVelocityChange_ = Vec3(0);
    }
    Changed();
}

void Rigidbody::SetConstraints(uint8_t freezeFlags) {
    // Drops bits outside the three rotation axes: 13 (8 + 4 + 1) is kept as 5, which is Z and X.
    constraints_ = freezeFlags & kFreezeRotation;
    Changed();
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody '" + name() + "': velocity is not finite; ignored");
        return;
    }
    velocity_ = v;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!Finite(w)) {
        Log::Error("Rigidbody '" + name() + "': angular velocity is not finite; ignored");
        return;
    }
    angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody '" + name() + "': force is not finite; ignored");
        return;
    }
    if (isKinematic_) return;
    // The modes end in two sums: one still to be divided by the mass, one already a change of
    // velocity. The continuous modes are scaled by the fixed step here: 10 N over a 0.02 s step
    // adds 0.2 N·s, which is 0.1 m/s for a 2 kg body.
    switch (mode) {
        case ForceMode::Force: pendingImpulse_ += force * Time::fixedDeltaTime; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
        case ForceMode::Acceleration: pendingVelocityChange_ += force * Time::fixedDeltaTime; break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Error("Rigidbody '" + name() + "': torque is not finite; ignored");
        return;
    }
    if (isKinematic_) return;
    // Same split as in AddForce: Force and Impulse share one sum, the two modes that ignore mass
    // share the other.
    switch (mode) {
        case ForceMode::Force: pendingAngularImpulse_ += torque * Time::fixedDeltaTime; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
        case ForceMode::Acceleration: pendingAngularVelocityChange_ += torque * Time::fixedDeltaTime; break;
    }
}

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(this); }
void Rigidbody::WakeUp() {
    if (world_) world_->WakeUp(this);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vec3& p) {
    // Checked before the write, so a bad value leaves the transform where it was.
    if (!Finite(p)) {
        Log::Error("Rigidbody '" + name() + "': position is not finite; ignored");
        return;
    }
    transform().SetPosition(p);
}
void Rigidbody::SetRotation(const Quat& q) { transform().SetRotation(q); }

} // namespace engine
