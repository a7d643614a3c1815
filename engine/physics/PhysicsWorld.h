#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Cloth;
class Collider;
class PhysicsScene;
class Rigidbody;

// Counts of what the world holds, for tests and benchmarks.
struct PhysicsStats {
    int bodies = 0;
    int sleepingBodies = 0;
    int sweptSpheres = 0;
    int colliders = 0;
    int triggerPairs = 0;
    int touchingPairs = 0;
    int cloths = 0;
};

// When a dynamic body comes to rest it sleeps: it is not simulated, costs nothing per step and
// keeps its pose and contacts until something wakes it — a moving body or a swept sphere touching
// it, a force, velocity or teleport from the game, or a solid near it going away or moving.
struct SleepSettings {
    bool enabled = true;
    // Below these speeds a body counts as resting. Above the jitter of a thin post or a light
    // cross-piece standing in a stack (up to about 0.01 m/s and 0.3 rad/s), far below any motion
    // that matters to play.
    float linearSpeed = 0.05f;   // m/s
    float angularSpeed = 0.5f;   // rad/s
    // A body, and everything resting on or against it, must stay below them this long first.
    float delay = 0.5f;          // seconds
};

// The engine-owned physics world: one per engine (Engine::Get().System<PhysicsWorld>()).
// Each fixed step it reads the transforms the game moved, simulates, writes dynamic poses back and
// buffers the contacts; the contact phase then calls OnCollisionEnter / OnTriggerEnter /
// OnTriggerExit on both sides of each new or ended pair, on every active and enabled component of
// the collider's object (and of its body's object). A callback may destroy, disable, move or
// re-parent anything: pairs a callback ends are reported at once, and the world picks up every
// other change at the next step.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    // Colliders on the bodies (or static objects) carrying a and b stop touching each other.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Approach speed below which contacts do not bounce (resting contact), m/s.
    float bounceThreshold() const;
    void SetBounceThreshold(float metresPerSecond);

    const SleepSettings& sleep() const;
    // Bad values (negative, not finite) are refused with an error line; the old settings stay.
    void SetSleep(const SleepSettings& settings);

    PhysicsStats Stats() const;

    void PhysicsStep(float fixedDeltaTime) override;
    void PhysicsContacts() override;

    // Registration, from the components' OnEnable/OnDisable.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(Cloth* c);
    void Remove(Cloth* c);
    // A body's settings changed (kinematic, mass, constraints...): rebuilt at the next step.
    void BodyChanged(Rigidbody* b);
    bool IsSleeping(const Rigidbody* b) const;
    void WakeUp(Rigidbody* b);

private:
    std::unique_ptr<PhysicsScene> scene_;
    std::vector<Cloth*> cloths_;
};

} // namespace engine
