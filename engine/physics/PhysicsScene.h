#pragma once
// Internal to engine/physics: the Bullet side of the world. Nothing outside this folder includes it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;
class Transform;
struct BodyProxy;
struct ColliderProxy;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

// Collision groups: who may touch whom in the broadphase.
enum PhysicsGroup : int {
    kGroupStatic = 1,
    kGroupDynamic = 2,
    kGroupKinematic = 4,
    kGroupTrigger = 8,
    kGroupSphere = 16,  // a body moved by our swept-sphere integrator
};

// The user pointer of every Bullet object we own.
struct PhysicsObject {
    enum Kind : uint8_t { kBody, kStatic, kTrigger };
    Kind kind = kStatic;
    BodyProxy* body = nullptr;
    ColliderProxy* collider = nullptr;
    ColliderProxy* part = nullptr;  // set on a swept sphere's extra part: the collider it carries
    // The collider a contact on child `index` of this object belongs to.
    Collider* ColliderAt(int index) const;
    ColliderProxy* ProxyAt(int index) const;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t id = 0;
    // What the current Bullet data was built from.
    ColliderGeometry geometry;
    Vec3 scale{1, 1, 1};
    bool trigger = false;
    uint64_t version = ~uint64_t(0);
    Transform* parentSeen = nullptr;
    uint64_t epochSeen = 0;
    Rigidbody* attached = nullptr;  // attachedRigidbody
    BodyProxy* body = nullptr;      // set when this is a solid part of a body's shape
    // Own Bullet object, for static solids and every trigger.
    PhysicsObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> bt;
    // World pose at this step and the last: of its own object, or of its part of a body's shape
    // (kept for kinematic bodies, whose parts may be animated relative to the body).
    btTransform pose = btTransform::getIdentity();
    btTransform previousPose = btTransform::getIdentity();
    Vec3 linearVelocity{0, 0, 0}, angularVelocity{0, 0, 0};  // of a static or trigger moved by the game
    bool moved = false;  // pose changed this step
    uint64_t changedAt = 0;  // the last step its Bullet pose or shape may have changed
    bool swung = false;  // a solid swept spheres meet along its motion this step
    bool dirty = true;
};

// A further solid collider on a swept sphere's body (a capsule a net of cloth answers to): moved
// with the sphere, as its own Bullet object, which only triggers see in the broadphase.
struct SpherePart {
    ColliderProxy* proxy = nullptr;
    PhysicsObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> bt;
    btTransform local = btTransform::getIdentity();  // from the sphere's centre, in the body's frame
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    uint32_t id = 0;
    PhysicsObject object;
    std::vector<ColliderProxy*> solids;  // by child index of the shape
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btRigidBody> bt;
    Vec3 centerOfMass{0, 0, 0};  // in the body's rotated frame, world units
    bool sphere = false;         // moved by the swept-sphere integrator
    std::vector<SpherePart> parts;  // its solids after the sphere (solids[0])
    bool kinematic = false;
    float sphereRadius = 0;
    Vec3 sphereOffset{0, 0, 0};  // sphere centre from the body origin, body frame
    uint64_t version = ~uint64_t(0);
    Vec3 previousPosition{0, 0, 0};
    Quat previousRotation{1, 0, 0, 0};
    Vec3 preVelocity{0, 0, 0}, preAngularVelocity{0, 0, 0};  // before the step, for reported impacts
    bool havePrevious = false;
    // A kinematic body the game moved this step, from this Bullet pose to its current one.
    btTransform previousPose = btTransform::getIdentity();
    bool moved = false;
    uint64_t changedAt = 0;  // the last step its Bullet pose or shape may have changed
    bool swung = false;  // swept spheres meet it along its motion this step
    bool dirty = true;
    // Where the swept-sphere integrator took the sphere's centre this step.
    Vec3 sweptFrom{0, 0, 0}, sweptTo{0, 0, 0};
    bool swept = false;
    // The surface the sphere rested on at the end of the last step: its object, its normal and
    // the plane offset along it.
    const btCollisionObject* supportObject = nullptr;
    Vec3 supportNormal{0, 1, 0};
    float supportPlane = 0;
};

// Owns the Bullet world and mirrors the engine's colliders and bodies into it.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();

    void Step(float dt);
    ContactTracker& contacts() { return contacts_; }

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void BodyChanged(Rigidbody* b);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IsSleeping(const Rigidbody* b) const;
    void WakeUp(Rigidbody* b);
    // The sleep settings changed: every dynamic body takes them up.
    void SleepChanged();

    Vec3 gravity = {0, -9.81f, 0};
    SleepSettings sleep;
    float bounceThreshold = 0.25f;
    int sweptSphereCount() const;
    uint64_t stepIndex() const { return step_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int sleepingBodyCount() const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    btDiscreteDynamicsWorld& world() { return *world_; }
    // Linear and angular velocity of whatever carries `proxy`, at a world point.
    Vec3 PointVelocity(const PhysicsObject& obj, const Vec3& point) const;

private:
    friend class SphereMover;
    friend class TriggerPairs;
    void ResolveAttachment(ColliderProxy& p);
    void SyncColliders(float dt);
    void RebuildBody(BodyProxy& b);
    void RebuildCollider(ColliderProxy& p);
    void RemoveBullet(ColliderProxy& p);
    void RemoveBullet(BodyProxy& b);
    void SyncBodies(float dt);
    void WriteBack();
    void GatherManifolds();
    void ApplyIgnores();
    void ForgetIgnores(btCollisionObject* o);
    void ApplySleep(BodyProxy& b);
    // An idle kinematic body sleeps (what rests on it may sleep); a moving one is awake.
    void SetMoverAwake(BodyProxy& b, bool awake);
    // Wakes the sleeping bodies whose bounds come near a shape at a pose (a solid going away or
    // moving under them), other than `except`.
    void WakeNear(const btCollisionShape& shape, const btTransform& pose, const btCollisionObject* except = nullptr);
    static bool Asleep(const BodyProxy& b);
    btTransform ColliderWorldPose(const Collider& c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    struct Ignore {
        Ref<Collider> a, b;
    };
    std::vector<Ignore> ignores_;
    bool ignoresDirty_ = false;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> applied_;
    uint64_t epoch_ = 1;  // bumped when bodies come and go: attachments are looked up again
    uint32_t nextId_ = 1;
    uint64_t step_ = 0;  // steps taken
    ContactTracker contacts_;
    std::unique_ptr<class SphereMover> spheres_;
    std::unique_ptr<class TriggerPairs> triggers_;
};

} // namespace engine
