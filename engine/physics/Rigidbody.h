#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
    Force,           // continuous: Δv = F·Δt/m over the next step
    Impulse,         // instantaneous: Δv = J/m
    VelocityChange,  // Δv = v, whatever the mass
    Acceleration     // continuous, mass ignored: Δv = a·Δt
};

// Rotation axes (world) a body may not turn about.
enum RigidbodyConstraints : uint8_t {
    kConstraintsNone = 0,
    kFreezeRotationX = 1,
    kFreezeRotationY = 2,
    kFreezeRotationZ = 4,
    kFreezeRotation = 7,
};

// A body moved by the physics world. Dynamic bodies are simulated and write their pose to the
// transform after each step; kinematic ones follow their transform (their world pose, so a ball
// parented to a moving hand goes with it) and push dynamic bodies without being pushed. Writing the
// transform of a dynamic body teleports it and keeps its velocity. Forces and impulses add up and
// act at the next physics step; velocity writes take effect at once. The colliders on this object
// and on children without a body of their own move with it.
class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Becoming kinematic stops the body (velocities zeroed, pending forces dropped).
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    uint8_t constraints() const { return constraints_; }
    void SetConstraints(uint8_t freezeFlags);

    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // A dynamic body at rest is asleep (see SleepSettings): not simulated until something wakes
    // it. Forces, velocity writes and teleports wake it themselves; WakeUp is for anything else.
    bool IsSleeping() const;
    void WakeUp();

    // World pose of the body (its transform's).
    Vec3 position() const;
    Quat rotation() const;
    // Teleports: the body is there at once, velocity kept.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    // Moves the body to a pose for the next step (kinematic bodies derive their velocity from it).
    void MovePosition(const Vec3& p) { SetPosition(p); }
    void MoveRotation(const Quat& q) { SetRotation(q); }

    // Register with and leave the physics world. Disabling the component takes the body out:
    // its colliders are then static until it is enabled again.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    friend class SphereMover;
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    uint8_t constraints_ = kConstraintsNone;
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingImpulse_{0, 0, 0};        // N·s, divided by the mass at the step
    Vec3 pendingVelocityChange_{0, 0, 0}; // m/s
    Vec3 pendingAngularImpulse_{0, 0, 0};
    Vec3 pendingAngularVelocityChange_{0, 0, 0};
    bool velocityWritten_ = false;        // the game wrote a velocity since the last step
    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

} // namespace engine
