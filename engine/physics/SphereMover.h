#pragma once
// Internal to engine/physics.
#include <vector>

#include "engine/core/Math.h"

class btCollisionObject;

namespace engine {

class PhysicsScene;
struct BodyProxy;
struct PhysicsObject;

// Moves a dynamic body whose only solid collider is a sphere (the ball) with our own integrator:
// the sphere is swept along its path against every collider, so nothing thin is tunnelled at any
// speed, and each impact is resolved with one impulse whose normal part is exactly the combined
// bounciness times the approach speed (Bullet's solver loses part of it to contact slop and the
// step length). Friction is Coulomb's with the combined static and dynamic values and turns
// sliding into rolling. Dynamic bodies it hits receive the opposite impulse.
class SphereMover {
public:
    explicit SphereMover(PhysicsScene& scene) : scene_(scene) {}
    void Step(BodyProxy& body, float dt);

private:
    struct State {
        Vec3 c, v, w;
        float r, mass, invInertia;
    };
    // Applies the contact impulse against `other` at the contact with normal n (towards the
    // sphere); records the touch. Returns whether the sphere was approaching.
    bool Resolve(BodyProxy& body, State& s, const btCollisionObject* other, int index, const Vec3& n, bool record,
                 bool push = true);
    struct Contact {
        const btCollisionObject* object;
        int index;
        Vec3 normal;  // towards the sphere
        float distance;
    };
    // Everything within a couple of millimetres of the sphere at c.
    std::vector<Contact> Around(BodyProxy& body, const Vec3& c);
    void Recover(BodyProxy& body, State& s, const std::vector<Contact>& around);
    bool PairDistance(BodyProxy& body, const Vec3& c, const btCollisionObject* other, float& distance, Vec3& normal);
    void Refine(BodyProxy& body, State& s, const btCollisionObject* other, const Vec3& move, Vec3& normal);

    PhysicsScene& scene_;
};

} // namespace engine
