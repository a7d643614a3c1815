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
    int sweptSpheres = 0;
    int colliders = 0;
    int triggerPairs = 0;
    int touchingPairs = 0;
    int cloths = 0;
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

private:
    std::unique_ptr<PhysicsScene> scene_;
    std::vector<Cloth*> cloths_;
};

} // namespace engine
