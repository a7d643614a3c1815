#include "engine/physics/SphereMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr int kMaxImpacts = 4;
constexpr float kSkin = 0.002f;           // surfaces looked at around the sphere
constexpr float kContactOffset = 0.001f;  // closer than this counts as touching (reported)
constexpr float kTouching = 0.0002f;      // closer than this the contact pushes

const PhysicsObject* ObjectOf(const btCollisionObject* o) { return static_cast<const PhysicsObject*>(o->getUserPointer()); }

bool Solid(const PhysicsObject* po) { return po && po->kind != PhysicsObject::kTrigger; }

// Is the segment a-b, thickened by r, wholly inside the object's shape?
bool DeepInside(const btCollisionObject& o, const btVector3& a, const btVector3& b, float r) {
    const btCollisionShape* shape = o.getCollisionShape();
    btTransform inv = o.getWorldTransform().inverse();
    btVector3 la = inv(a), lb = inv(b);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin() - btVector3(r, r, r);
            for (int i = 0; i < 3; ++i)
                if (h[i] <= 0 || std::abs(la[i]) > h[i] || std::abs(lb[i]) > h[i]) return false;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float inner = float(static_cast<const btSphereShape*>(shape)->getRadius()) - r;
            return inner > 0 && la.length2() <= inner * inner && lb.length2() <= inner * inner;
        }
        default: return false;
    }
}

// Closest solid along the sweep, plus every trigger crossed on the way.
struct Sweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const std::vector<const btCollisionObject*>* skip = nullptr;
    const btCollisionObject* hit = nullptr;
    int hitIndex = -1;
    btVector3 normal{0, 1, 0};
    struct Crossed {
        const btCollisionObject* object;
        int index;
        float fraction;
    };
    std::vector<Crossed> triggers;

    btVector3 from, to;
    float radius = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsObject* po = ObjectOf(o);
        if (o == self || !po || !self->checkCollideWith(o) || !o->checkCollideWith(self)) return false;
        // A trigger the whole stretch stays inside cannot be entered or left on it.
        if (po->kind == PhysicsObject::kTrigger && DeepInside(*o, from, to, radius)) return false;
        return std::find(skip->begin(), skip->end(), o) == skip->end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!Solid(ObjectOf(r.m_hitCollisionObject))) {
            triggers.push_back({r.m_hitCollisionObject, index, float(r.m_hitFraction)});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hit = r.m_hitCollisionObject;
        hitIndex = index;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    struct Contact {
        const btCollisionObject* object;
        int index;
        btVector3 normal;  // towards the sphere
        float distance;
    };
    std::vector<Contact> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && Solid(ObjectOf(o)) && self->checkCollideWith(o) && o->checkCollideWith(self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        found.push_back({other, selfFirst ? index1 : index0, n, float(cp.getDistance())});
        return 0;
    }
};

Vec3 SafeNormal(const btVector3& n) {
    Vec3 v = FromBt(n);
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0, 1, 0);
}

} // namespace

void SphereMover::Step(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    Vec3 P = t.position();
    Quat R = t.rotation();
    State s;
    s.r = b.sphereRadius;
    s.c = P + R * b.sphereOffset;
    s.mass = std::max(rb.mass(), 1e-6f);
    s.invInertia = 1.0f / std::max(0.4f * s.mass * s.r * s.r, 1e-12f);
    s.v = rb.velocity();
    s.w = rb.angularVelocity();
    if (rb.useGravity()) s.v += scene_.gravity * dt;
    s.v *= std::max(0.0f, 1.0f - rb.drag() * dt);
    s.w *= std::max(0.0f, 1.0f - rb.angularDrag() * dt);

    b.sweptFrom = s.c;
    btCollisionObject* self = b.bt.get();
    btSphereShape shape(s.r);
    std::vector<const btCollisionObject*> skip;
    float remaining = dt;
    struct Segment {
        Vec3 start{0}, move{0};
        float time = 0;
        bool valid = false;
    } last;
    for (int impact = 0; impact < kMaxImpacts && remaining > 0; ++impact) {
        Vec3 move = s.v * remaining;
        if (glm::dot(move, move) < 1e-14f) break;
        Sweep sweep;
        sweep.self = self;
        sweep.skip = &skip;
        sweep.radius = s.r;
        sweep.from = ToBt(s.c);
        sweep.to = ToBt(s.c + move);
        btTransform from(btQuaternion::getIdentity(), ToBt(s.c));
        btTransform to(btQuaternion::getIdentity(), ToBt(s.c + move));
        scene_.world().convexSweepTest(&shape, from, to, sweep);
        float fraction = sweep.hit ? float(sweep.m_closestHitFraction) : 1.0f;
        for (const auto& crossed : sweep.triggers) {
            if (crossed.fraction > fraction) continue;
            const PhysicsObject* po = ObjectOf(crossed.object);
            ColliderProxy* trig = po->ProxyAt(crossed.index);
            ColliderProxy* mine = b.solids.empty() ? nullptr : b.solids[0];
            if (trig && mine) scene_.contacts().AddOverlap(trig->collider, trig->id, mine->collider, mine->id);
        }
        Vec3 segmentStart = s.c;
        s.c += move * fraction;
        if (!sweep.hit) {
            last = {segmentStart, move, remaining, true};
            break;
        }
        remaining *= (1.0f - fraction);
        Vec3 normal = SafeNormal(sweep.normal);
        // Resting and rolling contacts are met at the start of every step; only real impacts
        // need the exact normal.
        if (-glm::dot(s.v, normal) > scene_.bounceThreshold) Refine(b, s, sweep.hit, s.v * remaining, normal);
        if (!Resolve(b, s, sweep.hit, sweep.hitIndex, normal, true))
            skip.push_back(sweep.hit);  // grazing or moving away: go on through the rest of the step
    }
    std::vector<Contact> around = Around(b, s.c);
    // Bullet's cast can slip past a curved surface at a glancing angle: if the sphere ended the
    // step inside something, find where on its last stretch it first touched it.
    const Contact* deepest = nullptr;
    for (const Contact& c : around)
        if (c.distance < -0.0005f && (!deepest || c.distance < deepest->distance)) deepest = &c;
    if (deepest && last.valid) {
        const btCollisionObject* missed = deepest->object;
        int missedIndex = deepest->index;
        float lo = 0, hi = 1;
        Vec3 n(0, 1, 0);
        for (int i = 0; i < 24; ++i) {
            float mid = 0.5f * (lo + hi);
            float d;
            if (PairDistance(b, last.start + last.move * mid, missed, d, n) && d < 0)
                hi = mid;
            else
                lo = mid;
        }
        s.c = last.start + last.move * lo;
        float d;
        PairDistance(b, s.c, missed, d, n);
        Resolve(b, s, missed, missedIndex, n, true);
        around = Around(b, s.c);
    }
    Recover(b, s, around);

    uint8_t k = rb.constraints();
    if (k & kFreezeRotationX) s.w.x = 0;
    if (k & kFreezeRotationY) s.w.y = 0;
    if (k & kFreezeRotationZ) s.w.z = 0;
    float angle = glm::length(s.w) * dt;
    if (angle > 1e-9f) R = glm::normalize(glm::angleAxis(angle, s.w / glm::length(s.w)) * R);
    P = s.c - R * b.sphereOffset;
    b.sweptTo = s.c;
    rb.velocity_ = s.v;
    rb.angularVelocity_ = s.w;
    t.SetPositionAndRotation(P, R);
    b.version = t.version();
    btTransform pose(ToBt(R), ToBt(s.c));
    self->setWorldTransform(pose);
    self->setInterpolationWorldTransform(pose);
    scene_.world().updateSingleAabb(self);
}

bool SphereMover::Resolve(BodyProxy& b, State& s, const btCollisionObject* other, int index, const Vec3& n, bool record,
                          bool push) {
    const PhysicsObject* po = ObjectOf(other);
    ColliderProxy* otherProxy = po->ProxyAt(index);
    ColliderProxy* mine = b.solids.empty() ? nullptr : b.solids[0];
    if (!otherProxy || !mine) return false;

    Vec3 contact = s.c - n * s.r;
    Vec3 ra = -n * s.r;
    Vec3 va = s.v + glm::cross(s.w, ra);
    Vec3 vb = scene_.PointVelocity(*po, contact);
    Vec3 rel = va - vb;
    float vn = glm::dot(rel, n);

    // The other side, when Bullet simulates it: its share of the effective mass.
    btRigidBody* dyn = nullptr;
    if (po->kind == PhysicsObject::kBody && !po->body->kinematic && !po->body->sphere && po->body->bt)
        dyn = po->body->bt.get();
    Vec3 rb{0};
    if (dyn) rb = contact - FromBt(dyn->getWorldTransform().getOrigin());
    auto otherTerm = [&](const Vec3& d) {
        if (!dyn) return 0.0f;
        Vec3 rxd = glm::cross(rb, d);
        Vec3 iw = FromBt(dyn->getInvInertiaTensorWorld() * ToBt(rxd));
        return float(dyn->getInvMass()) + glm::dot(glm::cross(iw, rb), d);
    };

    if (record) {
        ContactRecord r;
        r.a = mine->collider;
        r.idA = mine->id;
        r.b = otherProxy->collider;
        r.idB = otherProxy->id;
        r.point = contact;
        r.normal = n;  // from the other collider towards the sphere
        r.velocityA = va;
        r.velocityB = vb;
        scene_.contacts().AddTouch(r);
    }
    if (vn >= 0 || !push) return false;

    const PhysicMaterial& ma = mine->collider->SharedMaterial();
    const PhysicMaterial& mb = otherProxy->collider->SharedMaterial();
    float e = -vn < scene_.bounceThreshold ? 0.0f : PhysicMaterial::CombinedBounciness(ma, mb);
    float invMass = 1.0f / s.mass;
    float kn = invMass + otherTerm(n);
    float jn = -(1.0f + e) * vn / kn;
    s.v += n * (jn * invMass);
    Vec3 impulse = n * jn;

    // Friction, bounded by the normal impulse of this impact.
    va = s.v + glm::cross(s.w, ra);
    Vec3 relAfter = va - (vb - n * (jn * otherTerm(n)));
    Vec3 vt = relAfter - n * glm::dot(relAfter, n);
    float slip = glm::length(vt);
    if (slip > 1e-6f) {
        Vec3 tdir = vt / slip;
        Vec3 raxt = glm::cross(ra, tdir);
        float kt = invMass + s.invInertia * glm::dot(raxt, raxt) + otherTerm(tdir);
        float stop = slip / kt;
        float muS = PhysicMaterial::CombinedStaticFriction(ma, mb);
        float muD = PhysicMaterial::CombinedDynamicFriction(ma, mb);
        float jt = stop <= muS * jn ? stop : muD * jn;
        s.v -= tdir * (jt * invMass);
        s.w -= s.invInertia * glm::cross(ra, tdir) * jt;
        impulse -= tdir * jt;
    }
    if (dyn) {
        dyn->activate(true);
        dyn->applyImpulse(ToBt(-impulse), ToBt(rb));
    }
    return true;
}

bool SphereMover::PairDistance(BodyProxy& b, const Vec3& c, const btCollisionObject* other, float& distance, Vec3& normal) {
    btCollisionObject* self = b.bt.get();
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
    Touching touching;
    touching.self = self;
    touching.m_closestDistanceThreshold = 0.01f;
    scene_.world().contactPairTest(self, const_cast<btCollisionObject*>(other), touching);
    const Touching::Contact* best = nullptr;
    for (const auto& t : touching.found)
        if (!best || t.distance < best->distance) best = &t;
    if (!best) return false;
    distance = best->distance;
    normal = SafeNormal(best->normal);
    return true;
}

// The sweep stops up to a millimetre short of the surface. On a curved surface (a capsule, the
// other ball) that tilts the normal by enough to spoil a glancing bounce, so close the gap along
// the path and take the normal where the sphere really touches.
void SphereMover::Refine(BodyProxy& b, State& s, const btCollisionObject* other, const Vec3& move, Vec3& normal) {
    btCollisionObject* self = b.bt.get();
    float length = glm::length(move);
    Vec3 dir = length > 1e-9f ? move / length : -normal;
    float advanced = 0;
    for (int pass = 0; pass < 2; ++pass) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(s.c)));
        Touching touching;
        touching.self = self;
        touching.m_closestDistanceThreshold = 0.01f;
        scene_.world().contactPairTest(self, const_cast<btCollisionObject*>(other), touching);
        const Touching::Contact* best = nullptr;
        for (const auto& c : touching.found)
            if (!best || c.distance < best->distance) best = &c;
        if (!best) return;
        normal = SafeNormal(best->normal);
        float approach = -glm::dot(dir, normal);
        if (best->distance <= 1e-6f || approach < 0.05f) return;
        // Closing the gap may run a hair past this step's travel: the sweep already proved the
        // way to the surface clear.
        float step = std::min(best->distance / approach, std::max(length, 0.003f) - advanced);
        if (step <= 0) return;
        s.c += dir * step;
        advanced += step;
    }
}

// Pushes the sphere out of anything that moved into it (a pad swung into a resting ball, a body
// dropped on it) and reports surfaces it rests against.
std::vector<SphereMover::Contact> SphereMover::Around(BodyProxy& b, const Vec3& c) {
    btCollisionObject* self = b.bt.get();
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
    scene_.world().updateSingleAabb(self);
    Touching touching;
    touching.self = self;
    touching.m_closestDistanceThreshold = kSkin;
    scene_.world().contactTest(self, touching);
    std::vector<Contact> out;
    out.reserve(touching.found.size());
    for (const auto& t : touching.found) out.push_back({t.object, t.index, SafeNormal(t.normal), t.distance});
    return out;
}

void SphereMover::Recover(BodyProxy& b, State& s, const std::vector<Contact>& around) {
    for (const auto& c : around) {
        if (c.distance > kContactOffset) continue;
        const Vec3& n = c.normal;
        if (c.distance < 0) s.c -= n * c.distance;
        // Only what really touches pushes: a surface a millimetre ahead is met by the next
        // step's sweep, at its true normal.
        Resolve(b, s, c.object, c.index, n, true, c.distance <= kTouching);
    }
}

} // namespace engine
