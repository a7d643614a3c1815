/*
 * Fronts a PhysicsScene: registrations, wake-ups and settings are passed on to it, with the float
 * settings checked first. Cloths are the exception, since their list lives here and they are
 * simulated after the scene in each step. Contact callbacks are sent out by a separate call,
 * PhysicsContacts, which belongs after PhysicsStep.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}
// Defined here, where PhysicsScene is a complete type: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().System<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return scene_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Error("Physics gravity is not finite; keeping the old value");
        return;
    }
    scene_->gravity = g;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) { scene_->IgnoreCollision(a, b, ignore); }

float PhysicsWorld::bounceThreshold() const { return scene_->bounceThreshold; }
// Zero, negative and non-finite values all become 0 instead of being refused.
void PhysicsWorld::SetBounceThreshold(float v) { scene_->bounceThreshold = std::isfinite(v) && v > 0 ? v : 0; }

const SleepSettings& PhysicsWorld::sleep() const { return scene_->sleep; }

void PhysicsWorld::SetSleep(const SleepSettings& s) {
    auto good = [](float v) { return std::isfinite(v) && v >= 0; };
    // All three are checked before anything is stored, so one bad value leaves the whole set as it
    // was. Zero is accepted.
    if (!good(s.linearSpeed) || !good(s.angularSpeed) || !good(s.delay)) {
        Log::Error("Physics sleep settings are not valid (speeds and delay must be finite and not negative); keeping the old ones");
        return;
    }
    scene_->sleep = s;
    // Called after the copy, so that the bodies take up the new values.
    scene_->SleepChanged();
}

PhysicsStats PhysicsWorld::Stats() const {
    PhysicsStats s;
    s.bodies = scene_->bodyCount();
    s.sleepingBodies = scene_->sleepingBodyCount();
    s.sweptSpheres = scene_->sweptSphereCount();
    s.colliders = scene_->colliderCount();
    s.triggerPairs = scene_->contacts().triggerPairs();
    s.touchingPairs = scene_->contacts().touchingPairs();
    s.cloths = static_cast<int>(cloths_.size());
    return s;
}

void PhysicsWorld::PhysicsStep(float dt) {
    // The scene goes first, so cloths run on the world as this step left it.
    scene_->Step(dt);
    // Index loop: a cloth never registers or leaves during its own step, but stay safe.
    for (size_t i = 0; i < cloths_.size(); ++i) cloths_[i]->Simulate(dt, scene_->gravity);
}

void PhysicsWorld::PhysicsContacts() { scene_->contacts().Dispatch(); }

void PhysicsWorld::Add(Collider* c) { scene_->AddCollider(c); }
void PhysicsWorld::Remove(Collider* c) { scene_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody* b) { scene_->AddBody(b); }
void PhysicsWorld::Remove(Rigidbody* b) { scene_->RemoveBody(b); }
void PhysicsWorld::BodyChanged(Rigidbody* b) { scene_->BodyChanged(b); }
bool PhysicsWorld::IsSleeping(const Rigidbody* b) const { return scene_->IsSleeping(b); }
void PhysicsWorld::WakeUp(Rigidbody* b) { scene_->WakeUp(b); }

// A second registration is ignored; a duplicate entry would simulate the cloth twice per step.
void PhysicsWorld::Add(Cloth* c) {
    if (std::find(cloths_.begin(), cloths_.end(), c) == cloths_.end()) cloths_.push_back(c);
}
// The list holds plain pointers it does not own, so a cloth must leave before it is destroyed.
// Removing one that is not listed changes nothing.
void PhysicsWorld::Remove(Cloth* c) { cloths_.erase(std::remove(cloths_.begin(), cloths_.end(), c), cloths_.end()); }

} // namespace engine
