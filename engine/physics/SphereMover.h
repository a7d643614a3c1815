#pragma once
// Internal to engine/physics.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PhysicsScene;
struct BodyProxy;
struct ColliderProxy;
struct PhysicsObject;

// Settings of the swept-sphere integrator.
struct SphereMoverSettings {
    // A solid the game moves faster than this (m/s at its farthest point) is taken to have been
    // put there rather than swung: the ball meets it only where it ends the step. A swung arm or a
    // diving player stays well below it; a player placed across the field in one step does not.
    float maxSweptSolidSpeed = 120.0f;
    // Two surfaces whose planes are this close count as flush: the ball rolls over the joint
    // between them as over one surface.
    float flushTolerance = 0.001f;
};

// Moves a dynamic body carrying a sphere collider (the ball) with our own integrator:
// the sphere is swept along its path against every collider, so nothing thin is tunnelled at any
// speed, and each impact is resolved with one impulse whose normal part is exactly the combined
// bounciness times the approach speed (Bullet's solver loses part of it to contact slop and the
// step length). Colliders the game moves (kinematic bodies, colliders moved by their transform)
// are met where they are during the step: the sphere's path is swept in their own moving frame.
// Friction is Coulomb's with the combined static and dynamic values and turns sliding into
// rolling; rolling resistance slows it while it touches a surface. Dynamic bodies it hits receive
// the opposite impulse. Further solid colliders on the body are swept with it as it moves and
// pushed out of what they touch after it turns.
class SphereMover {
public:
    explicit SphereMover(PhysicsScene& scene) : scene_(scene) {}
    // Once per physics step, before the spheres move: notes the solids the game moved.
    void BeginStep(float dt);
    void Step(BodyProxy& body, float dt);

    SphereMoverSettings settings;

private:
    struct State {
        Vec3 c, v, w;
        float r, mass, invInertia;
    };
    // A solid collider the game moved this step, from one pose to another.
    struct Moving {
        const btCollisionObject* object;
        const btCollisionShape* shape;  // the object's, or one part's of a body's compound
        int index;                      // that part's child index (-1: the whole object)
        btTransform from, to;           // of `shape`
        Vec3 linear, angular;  // of `to`'s origin, over the step
        btVector3 aabbMin, aabbMax;  // of its whole path
    };
    // Applies the contact impulse between the body's collider `mine` and `other` at the contact
    // `ra` from the sphere's centre, with normal n (towards the sphere); records the touch.
    // `otherVelocity`, when given, is the other side's velocity at the contact. Returns whether
    // the sphere was approaching.
    bool Resolve(BodyProxy& body, State& s, ColliderProxy* mine, const Vec3& ra, const btCollisionObject* other, int index,
                 const Vec3& n, bool record, bool push = true, const Vec3* otherVelocity = nullptr);
    struct Contact {
        const btCollisionObject* object;
        int index;
        Vec3 normal;  // towards the sphere
        float distance;
        bool flush = false;  // an edge taken for the surface it lies flush with
        Vec3 point{0, 0, 0};  // on the other's surface
    };
    // Everything within a couple of millimetres of the sphere at c, or of one of its extra parts
    // (`self`, at `offset` from the centre).
    std::vector<Contact> Around(BodyProxy& body, const Vec3& c);
    std::vector<Contact> Around(BodyProxy& body, const Vec3& c, btCollisionObject* self, const btTransform& offset,
                                const std::vector<const btCollisionObject*>* own);
    void Recover(BodyProxy& body, State& s, std::vector<Contact>& around);
    bool PairDistance(BodyProxy& body, const Vec3& c, const btCollisionObject* other, float& distance, Vec3& normal);
    void Refine(BodyProxy& body, State& s, const btCollisionObject* other, const Vec3& move, Vec3& normal);
    // Replaces the normal of a contact on an edge of a box that lies flush with the surface the
    // sphere rests on by that surface's normal: the joint is no step.
    bool Flush(const btCollisionObject* other, const Vec3& c, float r, const Vec3& support, float supportPlane,
               Vec3& normal, float& distance) const;
    const Moving* MovingOf(const btCollisionObject* o) const;

    PhysicsScene& scene_;
    std::vector<Moving> moving_;
};

} // namespace engine
