/*
 * Gives a test an engine to step by hand, builders for boxes and balls, and a component that logs
 * contacts. Tests construct a World first, because it sets the global time step and gravity, then
 * build objects and call Step, which runs the frames in which contact callbacks arrive. The
 * builders return raw pointers, so callers can go on to change materials, add a body or attach a
 * ContactProbe. The probe's lists only grow, so its counts cover everything since it was attached.
 */
#pragma once
// Small scene builders and a contact recorder shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

using namespace engine;

// Records every contact callback its object receives; optional hooks act inside the callbacks.
class ContactProbe : public Component {
public:
    struct Hit {
        std::string other;
        Vec3 point, normal, relativeVelocity;
        // A borrowed pointer copied out of the collision; the record does not keep the body alive.
        Rigidbody* rigidbody;
    };
    std::vector<Hit> collisions;
    // Names in order of arrival with repeats kept, so leaving and entering again counts twice.
    std::vector<std::string> enters, exits;
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onEnter, onExit;

    void OnCollisionEnter(const Collision& c) override {
        // Stored before the hook runs, so a hook that looks at the probe already finds this hit in
        // the list.
        collisions.push_back({c.gameObject->name, c.point, c.normal, c.relativeVelocity, c.rigidbody});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider& other) override {
        enters.push_back(other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        exits.push_back(other.gameObject()->name);
        if (onExit) onExit(other);
    }
    int Enters(const std::string& n) const { return int(std::count(enters.begin(), enters.end(), n)); }
    int Exits(const std::string& n) const { return int(std::count(exits.begin(), exits.end(), n)); }
    int Collisions(const std::string& n) const {
        return int(std::count_if(collisions.begin(), collisions.end(), [&](const Hit& h) { return h.other == n; }));
    }
};

// One engine per test, stepped one fixed step per frame.
struct World {
    Engine engine;
    World() {
        Time::fixedDeltaTime = 1.0f / 240.0f;
        PhysicsWorld::Get().SetGravity({0, -9.81f, 0});
    }
    void Step(int steps = 1) {
        // With the step at 1/240 s, Step(240) simulates one second.
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime);
    }
};

inline std::shared_ptr<PhysicMaterial> Bouncy(float e, PhysicMaterialCombine rule = PhysicMaterialCombine::Average,
                                              float friction = 0.4f) {
    // Both friction coefficients get the same value. `rule` fills only the first combine slot; the
    // second stays Average whatever the caller passes.
    return PhysicMaterial::Create("m", e, friction, friction, rule, PhysicMaterialCombine::Average);
}

// `pos` is the centre: a 1 m high box at y = -0.5 has its top at y = 0. No Rigidbody is added, so
// a box that should fall or be pushed needs one from the caller.
inline GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return g;
}

// A cricket ball: 0.036 m radius, 0.16 kg.
inline GameObject* Ball(const std::string& name, const Vec3& pos, float radius = 0.036f, float mass = 0.16f) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    // No angular drag, so the spin is not damped by it; a test that wants drag sets it afterwards.
    rb->SetAngularDrag(0);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    return g;
}

} // namespace phystest
