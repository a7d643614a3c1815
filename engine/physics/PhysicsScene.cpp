#include "engine/physics/PhysicsScene.h"

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SphereMover.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {
namespace {

constexpr float kTouchDistance = 0.005f;  // Bullet points closer than this count as touching
// The masks below work in pairs: Bullet's usual filter lets two objects meet only if each one's
// mask holds the other's group. So triggers do not pair with triggers, nor static solids with
// kinematic ones, and a swept sphere meets only triggers inside Bullet. A new group has to be
// added on both sides.
constexpr int kMaskStatic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupSphere;
constexpr int kMaskDynamic = kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskSphere = kGroupTrigger;

// Bullet multiplies restitution and friction per pair; we merge them by the materials' own rules
// for every new contact point.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    auto* o0 = static_cast<PhysicsObject*>(w0->getCollisionObject()->getUserPointer());
    auto* o1 = static_cast<PhysicsObject*>(w1->getCollisionObject()->getUserPointer());
    // The index is the child within a compound shape, so two colliders on one body can bring
    // different materials. An object without a user pointer, or one that maps to no collider,
    // falls back to the default material.
    Collider* c0 = o0 ? o0->ColliderAt(index0) : nullptr;
    Collider* c1 = o1 ? o1->ColliderAt(index1) : nullptr;
    const PhysicMaterial& m0 = c0 ? c0->SharedMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& m1 = c1 ? c1->SharedMaterial() : PhysicMaterial::Default();
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(m0, m1);
    cp.m_combinedFriction = PhysicMaterial::CombinedDynamicFriction(m0, m1);
    return true;
}

btTransform MakeTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

} // namespace

// ---- PhysicsObject -----------------------------------------------------------------------

ColliderProxy* PhysicsObject::ProxyAt(int index) const {
    // A sphere part answers for its own collider whatever the index. For a body the index picks
    // the child, which needs solids to be in the same order as the children of the compound. An
    // index out of range, such as the -1 Bullet passes for a shape that is not a compound, gives
    // the first solid.
    if (part) return part;
    if (kind != kBody) return collider;
    if (!body || body->solids.empty()) return nullptr;
    if (index >= 0 && index < int(body->solids.size())) return body->solids[index];
    return body->solids[0];
}

Collider* PhysicsObject::ColliderAt(int index) const {
    ColliderProxy* p = ProxyAt(index);
    return p ? p->collider : nullptr;
}

// ---- construction ------------------------------------------------------------------------

PhysicsScene::PhysicsScene() {
    // The order matters: the world keeps raw pointers to the four objects made before it, so they
    // must exist first and outlive it.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity));
    // Bullet now refreshes the bounds of active objects only. Code here that moves a static,
    // kinematic or sleeping object must call updateSingleAabb itself, or the broadphase keeps
    // looking for it at its old place.
    world_->setForceUpdateAllAabbs(false);
    // Push penetrations apart without adding velocity, however shallow: otherwise a box landing
    // with "no bounce" still hops off the ground.
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // This hook is a global of Bullet, shared by all worlds in the process. It runs only for pairs
    // in which an object carries CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &CombineMaterials;
    triggers_ = std::make_unique<TriggerPairs>(*this);
    dispatcher_->setNearCallback(&TriggerPairs::NearCallback);
    spheres_ = std::make_unique<SphereMover>(*this);
}

PhysicsScene::~PhysicsScene() {
    // Bullet objects leave the world while it still exists. The back pointers are then cleared,
    // because the game's colliders and rigidbodies can outlive the scene and must not point at
    // freed proxies.
    for (auto& b : bodies_) RemoveBullet(*b);
    for (auto& c : colliders_) {
        RemoveBullet(*c);
        c->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) b->rb->proxy_ = nullptr;
}

int PhysicsScene::sweptSphereCount() const {
    int n = 0;
    for (auto& b : bodies_) n += b->sphere ? 1 : 0;
    return n;
}

int PhysicsScene::sleepingBodyCount() const {
    int n = 0;
    for (auto& b : bodies_) n += Asleep(*b) ? 1 : 0;
    return n;
}

// ---- sleeping ----------------------------------------------------------------------------

bool PhysicsScene::Asleep(const BodyProxy& b) {
    return b.bt && !b.kinematic && !b.sphere && b.bt->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsScene::IsSleeping(const Rigidbody* b) const { return b && b->proxy_ && Asleep(*b->proxy_); }

void PhysicsScene::WakeUp(Rigidbody* b) {
    // A body with no Bullet object yet needs no wake: ApplySleep starts its rest time at zero when
    // it is built.
    if (b && b->proxy_ && b->proxy_->bt && !b->proxy_->kinematic && !b->proxy_->sphere) b->proxy_->bt->activate(true);
}

// Only bodies Bullet simulates sleep: kinematic ones follow the game and swept spheres our own
// integrator, and both must wake whatever they touch, which a sleeping mover would not.
void PhysicsScene::ApplySleep(BodyProxy& b) {
    if (!b.bt || b.kinematic || b.sphere) return;
    if (!sleep.enabled) {
        b.bt->forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    b.bt->setSleepingThresholds(sleep.linearSpeed, sleep.angularSpeed);
    // Bullet's plain setActivationState refuses to leave DISABLE_DEACTIVATION, so turning sleep
    // back on has to force the state. A body already asleep is left asleep.
    if (b.bt->getActivationState() == DISABLE_DEACTIVATION) b.bt->forceActivationState(ACTIVE_TAG);
    b.bt->setDeactivationTime(0);
}

// A kinematic body wakes whatever it touches while it is awake, and Bullet keeps it awake for
// good unless told otherwise: an idle one is put to sleep so that what rests on it can sleep too,
// and woken (with what rests on it) the step it moves again.
void PhysicsScene::SetMoverAwake(BodyProxy& b, bool awake) {
    if (!b.bt) return;
    const bool asleep = b.bt->getActivationState() == ISLAND_SLEEPING;
    if (awake == !asleep) return;
    if (awake) {
        b.bt->forceActivationState(DISABLE_DEACTIVATION);
        WakeNear(*b.bt->getCollisionShape(), b.bt->getWorldTransform(), b.bt.get());
    } else if (sleep.enabled) {
        b.bt->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsScene::SleepChanged() {
    for (auto& b : bodies_) ApplySleep(*b);
}

void PhysicsScene::WakeNear(const btCollisionShape& shape, const btTransform& pose, const btCollisionObject* except) {
    // A little slack: a body resting on a face touches it at the margin, not inside its bounds.
    constexpr btScalar kSlack = 0.02f;
    btVector3 mn, mx;
    shape.getAabb(pose, mn, mx);
    mn -= btVector3(kSlack, kSlack, kSlack);
    mx += btVector3(kSlack, kSlack, kSlack);
    // Compares bounds, not shapes, so it may wake a body that is merely near, which costs a little
    // time but no accuracy. With the top of a solid at 1.00 a box whose bounds start at 1.015 is
    // woken, since the grown bounds reach 1.02. The object in except is the one being removed and
    // is not woken for its own sake.
    for (auto& up : bodies_) {
        BodyProxy& b = *up;
        if (!Asleep(b) || b.bt.get() == except) continue;
        btVector3 bmn, bmx;
        b.bt->getAabb(bmn, bmx);
        if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) b.bt->activate(true);
    }
}

// ---- registration ------------------------------------------------------------------------

void PhysicsScene::AddCollider(Collider* c) {
    if (c->proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    // Ids come from one counter shared with bodies and are not reused, so a collider that is
    // removed and added again counts as a new one in its contact pairs.
    p->id = nextId_++;
    p->object.kind = PhysicsObject::kStatic;
    p->object.collider = p.get();
    c->proxy_ = p.get();
    colliders_.push_back(std::move(p));
}

void PhysicsScene::RemoveCollider(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    // Cleared first, so a nested call for the same collider returns at once, and adding it again
    // from a callback makes a fresh proxy.
    c->proxy_ = nullptr;
    if (p->body) {
        auto& s = p->body->solids;
        s.erase(std::remove(s.begin(), s.end(), p), s.end());
        p->body->dirty = true;
        // The body's shape still holds this collider's child until the rebuild: leave it, but
        // nothing maps contacts to the proxy any more.
        RemoveBullet(*p->body);
    }
    RemoveBullet(*p);
    // Copied because the erase below frees the proxy, while the tracker still needs the id
    // afterwards.
    uint32_t id = p->id;
    triggers_->Forget(id);
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; }),
                     colliders_.end());
    // Last: the exits delivered here may run game code that touches the world again.
    contacts_.Forget(c, id);
}

void PhysicsScene::AddBody(Rigidbody* b) {
    if (b->proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->rb = b;
    p->id = nextId_++;
    p->object.kind = PhysicsObject::kBody;
    p->object.body = p.get();
    b->proxy_ = p.get();
    bodies_.push_back(std::move(p));
    // A new body may be the nearest one above any collider, so the new epoch makes all of them
    // search for their body again at the next step.
    ++epoch_;
}

void PhysicsScene::RemoveBody(Rigidbody* b) {
    BodyProxy* p = b->proxy_;
    if (!p) return;
    b->proxy_ = nullptr;
    RemoveBullet(*p);
    // Both loops must run before the proxy is freed. The first releases the solids in the body's
    // shape; the second also reaches attached triggers, which are not in solids. Once the epoch
    // changes they look for another body further up, and a solid that finds none becomes a static
    // object of its own.
    for (ColliderProxy* c : p->solids) {
        c->body = nullptr;
        c->dirty = true;
    }
    for (auto& c : colliders_)
        if (c->attached == b) {
            c->attached = nullptr;
            c->dirty = true;
        }
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [p](const std::unique_ptr<BodyProxy>& q) { return q.get() == p; }),
                  bodies_.end());
    ++epoch_;
}

void PhysicsScene::BodyChanged(Rigidbody* b) {
    if (b->proxy_) b->proxy_->dirty = true;
}

void PhysicsScene::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // Removes the pair in either order, along with entries whose collider is gone, so the list
    // holds a pair at most once. With ignore false this removal is the whole job. Bullet learns of
    // the change in ApplyIgnores at the next step.
    ignores_.erase(std::remove_if(ignores_.begin(), ignores_.end(),
                                  [&](const Ignore& i) {
                                      return !i.a || !i.b || (i.a == a && i.b == b) || (i.a == b && i.b == a);
                                  }),
                   ignores_.end());
    if (ignore) ignores_.push_back({a, b});
    ignoresDirty_ = true;
    // Bodies that rested against each other, or were kept apart, move again.
    for (Collider* c : {a, b})
        if (Rigidbody* rb = c->attachedRigidbody()) WakeUp(rb);
}

void PhysicsScene::ForgetIgnores(btCollisionObject* o) {
    // Each Bullet object keeps raw pointers to the objects it ignores, so both directions must be
    // cleared before one is freed. The wish itself stays in ignores_, and ApplyIgnores puts it on
    // the replacement object after a rebuild.
    for (auto it = applied_.begin(); it != applied_.end();) {
        if (it->first == o || it->second == o) {
            it->first->setIgnoreCollisionCheck(it->second, false);
            it->second->setIgnoreCollisionCheck(it->first, false);
            it = applied_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsScene::RemoveBullet(ColliderProxy& p) {
    if (p.bt) {
        // Whatever rested on this solid must fall now.
        if (p.object.kind == PhysicsObject::kStatic) WakeNear(*p.bt->getCollisionShape(), p.bt->getWorldTransform());
        ForgetIgnores(p.bt.get());
        world_->removeCollisionObject(p.bt.get());
        p.bt.reset();
        ignoresDirty_ = true;
    }
    p.shape.reset();
}

void PhysicsScene::RemoveBullet(BodyProxy& b) {
    // Parts and body leave the world before their shapes are freed, since Bullet objects hold raw
    // shape pointers.
    for (SpherePart& part : b.parts)
        if (part.bt) {
            ForgetIgnores(part.bt.get());
            world_->removeCollisionObject(part.bt.get());
        }
    b.parts.clear();
    if (b.bt) {
        WakeNear(*b.bt->getCollisionShape(), b.bt->getWorldTransform(), b.bt.get());
        ForgetIgnores(b.bt.get());
        world_->removeRigidBody(b.bt.get());
        b.bt.reset();
        ignoresDirty_ = true;
    }
    b.shape.reset();
    b.childShapes.clear();
    // Left dirty so that the next SyncBodies builds it again. The velocity is not lost, as it
    // lives in the Rigidbody and is handed to Bullet in each step.
    b.dirty = true;
}

// ---- per-step synchronisation ------------------------------------------------------------

btTransform PhysicsScene::ColliderWorldPose(const Collider& c) const {
    const Transform& t = c.transform();
    // The centre goes through the whole transform, so scale moves it too. A Bullet transform used
    // this way holds only position and rotation; the scale of the shape itself goes to
    // ShapeBuilder in RebuildCollider.
    return MakeTransform(t.TransformPoint(c.center), t.rotation());
}

void PhysicsScene::ResolveAttachment(ColliderProxy& p) {
    Collider& c = *p.collider;
    // The parent and epoch seen here let SyncColliders skip this search until one of them differs,
    // which matters because the walk casts every component on the way up.
    p.parentSeen = c.transform().parent();
    p.epochSeen = epoch_;
    Rigidbody* found = nullptr;
    // The nearest registered body wins, starting with the collider's own object. Planes stay
    // unattached and act as static solids.
    if (c.Geometry().shape != ColliderShape::Plane)
        for (Transform* t = &c.transform(); t && !found; t = t->parent())
            for (auto& comp : t->gameObject()->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->proxy_) {
                    found = rb;
                    break;
                }
    if (found == p.attached) return;
    // The body that loses the collider and the one that gains it both need a new shape and mass.
    if (p.body) p.body->dirty = true;
    if (found) found->proxy_->dirty = true;
    p.attached = found;
    p.dirty = true;
}

void PhysicsScene::SyncColliders(float dt) {
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        Collider& c = *p.collider;
        Transform& t = c.transform();
        if (t.parent() != p.parentSeen || p.epochSeen != epoch_) ResolveAttachment(p);
        uint64_t v = t.version();
        bool poseChanged = v != p.version;
        ColliderGeometry g = c.Geometry();
        // The scale is worked out again only when the transform changed; otherwise the stored one
        // still holds.
        Vec3 s = poseChanged ? t.lossyScale() : p.scale;
        if (!(g == p.geometry) || c.isTrigger != p.trigger || s != p.scale) {
            bool wasSolidPart = p.body != nullptr;
            p.geometry = g;
            p.trigger = c.isTrigger;
            p.scale = s;
            p.dirty = true;
            // A collider that was part of a body's shape has to leave it, for instance when it
            // turns into a trigger, so the body is rebuilt in the same step by SyncBodies.
            if (wasSolidPart) p.body->dirty = true;
            if (p.attached && p.attached->proxy_) p.attached->proxy_->dirty = true;
        }
        // A trigger has its own Bullet object even under a body and follows the transform from
        // step to step. A solid under a body has none and lives in the body's shape instead.
        bool ownObject = p.trigger || !p.attached || g.shape == ColliderShape::Plane;
        if (p.dirty) {
            p.dirty = false;
            if (ownObject) {
                RebuildCollider(p);
                // Sends the new object through the pose block below. RebuildCollider has already
                // set p.pose to the current pose, so the velocity found there is zero: a solid
                // that was just enabled or resized does not seem to have rushed in from elsewhere.
                poseChanged = true;
                p.previousPose = ColliderWorldPose(c);
            } else {
                RemoveBullet(p);
            }
        }
        // Reset in each step, so a solid the game stopped moving has no velocity left over from
        // its last move.
        p.moved = false;
        p.linearVelocity = Vec3(0);
        p.angularVelocity = Vec3(0);
        if (ownObject && p.bt && poseChanged) {
            p.version = v;
            p.previousPose = p.pose;
            p.pose = ColliderWorldPose(c);
            btVector3 lin, ang;
            // The game sets only poses, so the velocity comes from the difference: 0.1 m in a step
            // of 0.02 s gives 5 m/s. PointVelocity uses it for contacts.
            btTransformUtil::calculateVelocity(p.previousPose, p.pose, dt, lin, ang);
            p.linearVelocity = FromBt(lin);
            p.angularVelocity = FromBt(ang);
            p.moved = true;
            p.changedAt = step_;
            if (!p.trigger) {
                // At the old pose sleepers may have lost their support, and at the new one they
                // may be hit, so both places are woken.
                WakeNear(*p.bt->getCollisionShape(), p.previousPose);
                WakeNear(*p.bt->getCollisionShape(), p.pose);
            }
            p.bt->setWorldTransform(p.pose);
            p.bt->setInterpolationWorldTransform(p.pose);
            world_->updateSingleAabb(p.bt.get());
        } else if (!ownObject) {
            p.version = v;
        }
    }
}

void PhysicsScene::RebuildCollider(ColliderProxy& p) {
    // Removal comes before the new kind is set: a solid that has just become a trigger still
    // counts as static here and wakes whatever rested on it.
    RemoveBullet(p);
    Collider& c = *p.collider;
    p.shape = ShapeBuilder::Make(p.geometry, p.scale);
    p.object.kind = p.trigger ? PhysicsObject::kTrigger : PhysicsObject::kStatic;
    p.bt = std::make_unique<btCollisionObject>();
    p.bt->setCollisionShape(p.shape.get());
    p.bt->setUserPointer(&p.object);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Bullet still finds contacts for such an object but does not push anything apart.
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.bt->setCollisionFlags(flags);
    // Static objects never move by themselves: asleep, Bullet skips refreshing their bounds each
    // step (we refresh them when the game moves one); trigger pairs ignore the sleep state.
    p.bt->forceActivationState(ISLAND_SLEEPING);
    p.pose = ColliderWorldPose(c);
    p.bt->setWorldTransform(p.pose);
    p.bt->setInterpolationWorldTransform(p.pose);
    world_->addCollisionObject(p.bt.get(), p.trigger ? kGroupTrigger : kGroupStatic,
                               p.trigger ? kMaskTrigger : kMaskStatic);
    ignoresDirty_ = true;
}

void PhysicsScene::RebuildBody(BodyProxy& b) {
    RemoveBullet(b);
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    for (ColliderProxy* c : b.solids) c->body = nullptr;
    b.solids.clear();
    for (auto& c : colliders_)
        if (c->attached == &rb && !c->trigger && c->geometry.shape != ColliderShape::Plane) {
            b.solids.push_back(c.get());
            c->body = &b;
            c->pose = c->previousPose = ColliderWorldPose(*c->collider);  // a part's pose, step by step
        }
    b.kinematic = rb.isKinematic_;
    // A sphere on the body's own object makes it a ball, moved by the swept integrator. Further
    // solids on it (a capsule a net of cloth answers to) are carried along as extra surfaces that
    // touch; the ball keeps the sphere's mass distribution.
    auto ball = std::find_if(b.solids.begin(), b.solids.end(), [&](ColliderProxy* c) {
        return c->geometry.shape == ColliderShape::Sphere && c->collider->gameObject() == rb.gameObject();
    });
    if (b.solids.size() == 1 && b.solids[0]->geometry.shape == ColliderShape::Sphere) ball = b.solids.begin();
    b.sphere = !b.kinematic && ball != b.solids.end();
    if (b.sphere) std::rotate(b.solids.begin(), ball, ball + 1);

    const Transform& t = rb.transform();
    Vec3 P = t.position();
    Quat R = t.rotation();
    BodyBuilder::Build(b, P, R);
    ApplySleep(b);
    b.bt->setUserPointer(&b.object);
    btTransform pose = MakeTransform(P + R * b.centerOfMass, R);
    b.bt->setWorldTransform(pose);
    b.bt->setInterpolationWorldTransform(pose);
    int group = b.sphere ? kGroupSphere : (b.kinematic ? kGroupKinematic : kGroupDynamic);
    int mask = b.sphere ? kMaskSphere : (b.kinematic ? kMaskKinematic : kMaskDynamic);
    if (b.solids.empty()) mask = 0;
    world_->addRigidBody(b.bt.get(), group, mask);
    for (SpherePart& part : b.parts) {
        part.bt->setUserPointer(&part.object);
        part.bt->setWorldTransform(btTransform(ToBt(R), ToBt(P + R * b.sphereOffset)) * part.local);
        world_->addCollisionObject(part.bt.get(), kGroupSphere, kMaskSphere);
    }
    b.version = t.version();
    b.previousPosition = P;
    b.previousRotation = R;
    b.havePrevious = true;
    b.changedAt = step_;
    ignoresDirty_ = true;
}

void PhysicsScene::SyncBodies(float dt) {
    for (auto& up : bodies_) {
        BodyProxy& b = *up;
        Rigidbody& rb = *b.rb;
        if (b.dirty || !b.bt) RebuildBody(b);
        Transform& t = rb.transform();
        b.preVelocity = rb.velocity_;
        b.preAngularVelocity = rb.angularVelocity_;
        uint64_t v = t.version();
        b.moved = false;
        if (b.kinematic) {
            Vec3 P = t.position();
            Quat R = t.rotation();
            // Taken before the parts are refreshed: an animated part moves the centre of mass.
            const Vec3 prevCom = b.previousPosition + b.previousRotation * b.centerOfMass;
            if (!BodyBuilder::Refresh(b, P, R)) RebuildBody(b);  // a part turned off-axis
            // Each solid part where it is now: colliders on animated children move with the body
            // and on their own, and the body has moved when any of them has.
            bool partsMoved = false;
            for (ColliderProxy* c : b.solids) {
                const btTransform now = ColliderWorldPose(*c->collider);
                c->previousPose = c->pose;
                if (!(now == c->pose)) partsMoved = true;
                c->pose = now;
            }
            const bool idle = !partsMoved && v == b.version && P == b.previousPosition && R == b.previousRotation;
            SetMoverAwake(b, !idle);
            if (idle) {
                b.preVelocity = b.preAngularVelocity = Vec3(0);
            } else {
                btTransform pose = MakeTransform(P + R * b.centerOfMass, R);
                b.preVelocity = (FromBt(pose.getOrigin()) - prevCom) / dt;
                b.preAngularVelocity = Vec3(0);
                if (R != b.previousRotation) {
                    btVector3 axis;
                    btScalar angle;
                    btTransformUtil::calculateDiffAxisAngleQuaternion(ToBt(b.previousRotation), ToBt(R), axis, angle);
                    b.preAngularVelocity = FromBt(axis) * float(angle / dt);
                }
                b.previousPosition = P;
                b.previousRotation = R;
                b.previousPose = b.bt->getWorldTransform();
                b.moved = true;
                b.changedAt = step_;
                b.bt->setWorldTransform(pose);
                world_->updateSingleAabb(b.bt.get());
                b.version = v;
            }
            rb.pendingImpulse_ = rb.pendingVelocityChange_ = Vec3(0);
            rb.pendingAngularImpulse_ = rb.pendingAngularVelocityChange_ = Vec3(0);
            continue;
        }
        bool wake = false;
        if (v != b.version) {
            // The game moved a dynamic body: teleport, keep its velocity. What rested on it, or
            // lies where it lands, moves again.
            wake = true;
            Vec3 P = t.position();
            Quat R = t.rotation();
            btTransform pose = MakeTransform(P + R * b.centerOfMass, R);
            WakeNear(*b.bt->getCollisionShape(), b.bt->getWorldTransform(), b.bt.get());
            WakeNear(*b.bt->getCollisionShape(), pose, b.bt.get());
            b.bt->setWorldTransform(pose);
            b.bt->setInterpolationWorldTransform(pose);
            world_->updateSingleAabb(b.bt.get());
            b.version = v;
        }
        float mass = std::max(rb.mass_, 1e-6f);
        Vec3 vel = rb.velocity_ + rb.pendingImpulse_ / mass + rb.pendingVelocityChange_;
        Vec3 ang = rb.angularVelocity_ + rb.pendingAngularVelocityChange_;
        if (b.sphere) {
            float I = 0.4f * mass * b.sphereRadius * b.sphereRadius;
            ang += rb.pendingAngularImpulse_ / std::max(I, 1e-9f);
        } else {
            ang += FromBt(b.bt->getInvInertiaTensorWorld() * ToBt(rb.pendingAngularImpulse_));
        }
        rb.pendingImpulse_ = rb.pendingVelocityChange_ = Vec3(0);
        rb.pendingAngularImpulse_ = rb.pendingAngularVelocityChange_ = Vec3(0);
        uint8_t k = rb.constraints_;
        if (k & kFreezeRotationX) ang.x = 0;
        if (k & kFreezeRotationY) ang.y = 0;
        if (k & kFreezeRotationZ) ang.z = 0;
        rb.velocity_ = vel;
        rb.angularVelocity_ = ang;
        if (b.sphere) {
            b.changedAt = step_;  // our integrator moves it below
            continue;
        }
        const btVector3 g = rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0);
        // A sleeping body has no velocity: one the game gave it, a push or a change of gravity
        // wakes it.
        if (Asleep(b) && (vel != Vec3(0) || ang != Vec3(0) || g != b.bt->getGravity())) wake = true;
        if (wake) b.bt->activate(true);
        // Asleep now, it was not moved at the end of the last step either.
        if (wake || !Asleep(b)) b.changedAt = step_;
        b.bt->setLinearVelocity(ToBt(vel));
        b.bt->setAngularVelocity(ToBt(ang));
        b.bt->setGravity(g);
        // Our drag takes a share of the velocity per second (v *= 1 - drag·dt); Bullet's damping
        // is a power law, so convert for this step length.
        auto damping = [dt](float drag) {
            float keep = std::max(0.0f, 1.0f - drag * dt);
            return drag <= 0 ? 0.0f : std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
        };
        b.bt->setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    }
}

Vec3 PhysicsScene::PointVelocity(const PhysicsObject& obj, const Vec3& point) const {
    if (obj.kind == PhysicsObject::kBody) {
        const BodyProxy& b = *obj.body;
        if (!b.bt) return Vec3(0);
        Vec3 com = FromBt(b.bt->getWorldTransform().getOrigin());
        // Each kind of mover keeps its true velocity elsewhere: a kinematic body in the values
        // taken from its poses, a swept sphere in the Rigidbody, a simulated body in Bullet. In
        // all cases spin adds its cross product with the arm: 2 rad/s about y at a point 1 m along
        // x adds -2 m/s along z.
        if (b.kinematic) return b.preVelocity + glm::cross(b.preAngularVelocity, point - com);
        if (b.sphere) return b.rb->velocity_ + glm::cross(b.rb->angularVelocity_, point - com);
        return FromBt(b.bt->getVelocityInLocalPoint(ToBt(point - com)));
    }
    const ColliderProxy& p = *obj.collider;
    return p.linearVelocity + glm::cross(p.angularVelocity, point - FromBt(p.pose.getOrigin()));
}

void PhysicsScene::WriteBack() {
    for (auto& up : bodies_) {
        BodyProxy& b = *up;
        // The game places kinematic bodies and the swept integrator places spheres, so Bullet's
        // pose must not overwrite theirs.
        if (b.kinematic || b.sphere || !b.bt) continue;
        Rigidbody& rb = *b.rb;
        if (Asleep(b)) {
            // Not moved this step: the transform already holds the pose.
            rb.velocity_ = rb.angularVelocity_ = Vec3(0);
            continue;
        }
        const btTransform& pose = b.bt->getWorldTransform();
        Quat R = FromBt(pose.getRotation());
        Vec3 P = FromBt(pose.getOrigin()) - R * b.centerOfMass;
        rb.velocity_ = FromBt(b.bt->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b.bt->getAngularVelocity());
        Transform& t = rb.transform();
        t.SetPositionAndRotation(P, R);
        // Read after the write, or the next SyncBodies would take this pose for a teleport and
        // keep the body awake for good.
        b.version = t.version();
    }
}

void PhysicsScene::GatherManifolds() {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        auto* oa = static_cast<PhysicsObject*>(m->getBody0()->getUserPointer());
        auto* ob = static_cast<PhysicsObject*>(m->getBody1()->getUserPointer());
        if (!oa || !ob) continue;
        bool ta = oa->kind == PhysicsObject::kTrigger, tb = ob->kind == PhysicsObject::kTrigger;
        if (ta && tb) continue;
        if (ta || tb) {
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // A trigger needs real overlap, while solids below count as touching within
                // kTouchDistance, because resting contacts hover around zero. Several points of
                // one pair may be added, as the tracker keeps the first.
                if (pt.getDistance() > 0) continue;
                ColliderProxy* pa = oa->ProxyAt(pt.m_index0);
                ColliderProxy* pb = ob->ProxyAt(pt.m_index1);
                if (!pa || !pb) continue;
                if (ta) contacts_.AddOverlap(pa->collider, pa->id, pb->collider, pb->id);
                else contacts_.AddOverlap(pb->collider, pb->id, pa->collider, pa->id);
            }
            continue;
        }
        // Solid pairs Bullet resolved. Spheres report their own contacts; pairs of static and
        // kinematic colliders do not collide.
        if ((oa->kind == PhysicsObject::kBody && oa->body->sphere) || (ob->kind == PhysicsObject::kBody && ob->body->sphere))
            continue;
        bool dynamicA = oa->kind == PhysicsObject::kBody && !oa->body->kinematic;
        bool dynamicB = ob->kind == PhysicsObject::kBody && !ob->body->kinematic;
        // Contacts between two sides that the solver does not move are not reported.
        if (!dynamicA && !dynamicB) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderProxy* pa = oa->ProxyAt(pt.m_index0);
            ColliderProxy* pb = ob->ProxyAt(pt.m_index1);
            if (!pa || !pb) continue;
            ContactRecord r;
            r.a = pa->collider;
            r.idA = pa->id;
            r.b = pb->collider;
            r.idB = pb->id;
            Vec3 point = 0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB()));
            r.point = point;
            // Bullet's normal on B points towards A, the direction ContactRecord asks for.
            r.normal = FromBt(pt.m_normalWorldOnB);
            // Velocities before this step's solve: what the two sides hit each other with.
            auto before = [&](const PhysicsObject* o) {
                // A collider with its own object keeps the velocity from SyncColliders through the
                // solve. A body's velocity has been changed by the solver, so the one saved in
                // SyncBodies is used.
                if (o->kind != PhysicsObject::kBody) return PointVelocity(*o, point);
                const BodyProxy& bp = *o->body;
                Vec3 com = FromBt(bp.bt->getWorldTransform().getOrigin());
                return bp.preVelocity + glm::cross(bp.preAngularVelocity, point - com);
            };
            r.velocityA = before(oa);
            r.velocityB = before(ob);
            contacts_.AddTouch(r);
        }
    }
}

void PhysicsScene::ApplyIgnores() {
    if (!ignoresDirty_) return;
    ignoresDirty_ = false;
    auto objectOf = [](Collider* c) -> btCollisionObject* {
        ColliderProxy* p = c ? c->proxy_ : nullptr;
        if (!p) return nullptr;
        // Looks for the object that carries the collider now: its own, then its sphere part, then
        // the body's. This works only after both syncs, when rebuilt objects are in place.
        if (p->bt) return p->bt.get();
        if (p->body)
            for (SpherePart& part : p->body->parts)
                if (part.proxy == p) return part.bt.get();
        if (p->body && p->body->bt) return p->body->bt.get();
        return nullptr;
    };
    // Start clean, then apply the live list to the objects that carry the colliders now.
    for (auto& [a, b] : applied_) {
        a->setIgnoreCollisionCheck(b, false);
        b->setIgnoreCollisionCheck(a, false);
    }
    applied_.clear();
    ignores_.erase(std::remove_if(ignores_.begin(), ignores_.end(), [](const Ignore& i) { return !i.a || !i.b; }),
                   ignores_.end());
    for (const Ignore& i : ignores_) {
        btCollisionObject* a = objectOf(i.a.Get());
        btCollisionObject* b = objectOf(i.b.Get());
        // Two solids of one body share an object, which does not collide with itself, so there is
        // nothing to set.
        if (!a || !b || a == b) continue;
        a->setIgnoreCollisionCheck(b, true);
        b->setIgnoreCollisionCheck(a, true);
        applied_.push_back({a, b});
        // A pair already touching keeps its contact points, and Bullet would go on resolving them:
        // drop the pair; the broadphase only offers it again to a check that now says no.
        if (a->getBroadphaseHandle() && b->getBroadphaseHandle())
            world_->getPairCache()->removeOverlappingPair(a->getBroadphaseHandle(), b->getBroadphaseHandle(), dispatcher_.get());
    }
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsScene::Step(float dt) {
    // Written this way so that NaN is refused along with zero and negative steps; the code below
    // divides by dt.
    if (!(dt > 0)) return;
    ++step_;
    world_->setGravity(ToBt(gravity));
    // Bullet keeps the rest time before sleeping in a global: set ours for this world's step.
    gDeactivationTime = std::max(sleep.delay, 1e-4f);
    SyncColliders(dt);
    SyncBodies(dt);
    // Runs after the syncs, which may have replaced objects and so lost their ignore settings, and
    // before anything moves or collides.
    if (!ignores_.empty() || ignoresDirty_) ApplyIgnores();
    spheres_->BeginStep(dt);
    for (auto& b : bodies_) {
        // Set anew for each body in each step, since a rebuild may have turned a ball into an
        // ordinary body or back.
        b->swept = b->sphere && b->bt;
        if (b->swept) spheres_->Step(*b, dt);
    }
    triggers_->SweepMoving(dt);
    triggers_->BeginStep();
    // With zero substeps Bullet makes one step of exactly dt, with no time left over and no
    // interpolated poses, so WriteBack reads the simulated pose itself.
    world_->stepSimulation(dt, 0, dt);
    triggers_->EndStep();
    WriteBack();
    GatherManifolds();
    // Comes last, when the touches and overlaps of the step have been added, because a pair
    // missing from them may be taken as ended. Events are only queued here, so no callback runs in
    // the middle of a step.
    contacts_.EndStep();
}

} // namespace engine
