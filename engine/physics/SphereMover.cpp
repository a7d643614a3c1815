#include "engine/physics/SphereMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScrewMotion.h"
#include "engine/physics/SphereCast.h"

#include <LinearMath/btTransformUtil.h>

namespace engine {
namespace {

constexpr int kMaxImpacts = 4;
constexpr float kSkin = 0.002f;           // surfaces looked at around the sphere
constexpr float kContactOffset = 0.001f;  // closer than this counts as touching (reported)
constexpr float kTouching = 0.0002f;      // closer than this the contact pushes

const PhysicsObject* ObjectOf(const btCollisionObject* o) { return static_cast<const PhysicsObject*>(o->getUserPointer()); }

bool Solid(const PhysicsObject* po) { return po && po->kind != PhysicsObject::kTrigger; }

// A solid the game swung this step (kinematic bodies, colliders moved by their transform): met
// along its motion, not at its end pose.
bool Moved(const PhysicsObject* po) {
    if (po->part) return false;
    if (po->kind == PhysicsObject::kBody) return po->body->swung;
    return po->kind == PhysicsObject::kStatic && po->collider && po->collider->swung;
}


// The closest solid hit of one cast against one object.
struct ClosestHit : btCollisionWorld::ConvexResultCallback {
    int index = -1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool found = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;
        index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found = true;
        return r.m_hitFraction;
    }
};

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
bool Contains(const std::vector<const btCollisionObject*>* v, const btCollisionObject* o) {
    return v && std::find(v->begin(), v->end(), o) != v->end();
}

struct Sweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const std::vector<const btCollisionObject*>* own = nullptr;  // the body's other objects
    const std::vector<const btCollisionObject*>* skip = nullptr;
    const btCollisionObject* hit = nullptr;
    int hitIndex = -1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};  // where they touch, world
    bool sphereCast = true;    // the cast shape is a sphere of `radius` centred on the path
    struct Crossed {
        const btCollisionObject* object;
        int index;
        float fraction;
    };
    std::vector<Crossed> triggers;

    btVector3 from, to;
    float radius = 0;
    bool exact = false;  // the hit came from our own exact cast, its normal needs no refining
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsObject* po = ObjectOf(o);
        if (o == self || !po || Contains(own, o) || !self->checkCollideWith(o) || !o->checkCollideWith(self)) return false;
        if (Moved(po)) return false;  // met in its own frame
        // A trigger the whole stretch stays inside cannot be entered or left on it.
        if (po->kind == PhysicsObject::kTrigger && DeepInside(*o, from, to, radius)) return false;
        if (Contains(skip, o)) return false;
        if (!sphereCast || !SphereCast::Handles(*o->getCollisionShape())) return true;
        // Boxes and spheres: cast here, exactly, and keep Bullet out of it.
        auto* me = const_cast<Sweep*>(this);
        btScalar fraction;
        btVector3 n;
        bool handled;
        if (!SphereCast::Cast(*o->getCollisionShape(), o->getWorldTransform(), from, to, radius, fraction, n, handled))
            return false;
        if (!Solid(po)) {
            me->triggers.push_back({o, -1, float(fraction)});
        } else if (fraction < m_closestHitFraction) {
            me->m_closestHitFraction = fraction;
            me->hit = o;
            me->hitIndex = -1;
            me->normal = n;
            me->point = from + (to - from) * fraction - n * radius;
            me->exact = true;
        }
        return false;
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
        exact = false;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const std::vector<const btCollisionObject*>* own = nullptr;
    struct Contact {
        const btCollisionObject* object;
        int index;
        btVector3 normal;  // towards the sphere
        float distance;
        btVector3 point;   // on the other's surface
    };
    std::vector<Contact> found;
    // The sphere, for exact answers from boxes and spheres: Bullet rounds a box's edges by its
    // margin, which turns a flush joint into a dip.
    btVector3 centre{0, 0, 0};
    btScalar radius = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || Contains(own, o) || !Solid(ObjectOf(o)) || !self->checkCollideWith(o) || !o->checkCollideWith(self))
            return false;
        if (radius <= 0 || !SphereCast::Handles(*o->getCollisionShape())) return true;
        btVector3 n;
        btScalar d = SphereCast::Distance(*o->getCollisionShape(), o->getWorldTransform(), centre, radius, n);
        if (d <= m_closestDistanceThreshold)
            const_cast<Touching*>(this)->found.push_back({o, -1, n, float(d), centre - n * (radius + d)});
        return false;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        found.push_back({other, selfFirst ? index1 : index0, n, float(cp.getDistance()),
                         selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()});
        return 0;
    }
};

Vec3 SafeNormal(const btVector3& n) {
    Vec3 v = FromBt(n);
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0, 1, 0);
}

} // namespace

void SphereMover::BeginStep(float dt) {
    moving_.clear();
    const float reachLimit = settings.maxSweptSolidSpeed * dt;
    auto entry = [&](const btCollisionObject* o, const btCollisionShape* shape, int index, const btTransform& from,
                     const btTransform& to, const Vec3& linear, const Vec3& angular, Moving& m) -> bool {
        btVector3 mn0, mx0, mn1, mx1;
        shape->getAabb(from, mn0, mx0);
        shape->getAabb(to, mn1, mx1);
        // How far its farthest point went: a put, not a swing, is met only where it lands.
        float reach = 0.5f * float((mx1 - mn1).length());
        float travel = float((to.getOrigin() - from.getOrigin()).length()) + glm::length(angular) * dt * reach;
        if (travel > reachLimit) return false;
        mn0.setMin(mn1);
        mx0.setMax(mx1);
        m = {o, shape, index, from, to, linear, angular, mn0, mx0};
        return true;
    };
    for (auto& up : scene_.colliders_) {
        ColliderProxy& p = *up;
        Moving m;
        p.swung = !p.trigger && p.moved && p.bt &&
                  entry(p.bt.get(), p.shape.get(), -1, p.previousPose, p.pose, p.linearVelocity, p.angularVelocity, m);
        if (p.swung) moving_.push_back(m);
    }
    // A kinematic body moves part by part: colliders on its animated children swing on their own
    // as well as with the body, each met along its own motion at its own speed.
    for (auto& up : scene_.bodies_) {
        BodyProxy& b = *up;
        b.swung = false;
        if (!b.kinematic || !b.moved || !b.bt || b.solids.empty()) continue;
        const size_t first = moving_.size();
        const bool compound = !b.childShapes.empty();
        bool all = true;
        for (size_t i = 0; i < b.solids.size() && all; ++i) {
            if (compound && i >= b.childShapes.size()) break;
            const ColliderProxy& part = *b.solids[i];
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(part.previousPose, part.pose, dt, lin, ang);
            Moving m;
            const btCollisionShape* shape = compound ? b.childShapes[i].get() : b.shape.get();
            all = entry(b.bt.get(), shape, compound ? int(i) : -1, part.previousPose, part.pose, FromBt(lin), FromBt(ang), m);
            if (all) moving_.push_back(m);
            if (!compound) break;
        }
        // A part put rather than swung: the whole body is met where it ends the step.
        if (!all) moving_.resize(first);
        b.swung = all;
    }
}

const SphereMover::Moving* SphereMover::MovingOf(const btCollisionObject* o) const {
    for (const Moving& m : moving_)
        if (m.object == o) return &m;
    return nullptr;
}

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
    // The shapes swept this step: the sphere, then each extra part at its offset from the centre
    // (turned with the ball at the end of the step, not during it).
    struct Caster {
        btCollisionObject* object;
        const btConvexShape* shape;
        ColliderProxy* proxy;
        btTransform offset;  // from the sphere's centre
        btTransform local;   // the same in the body's frame
        float reach;         // bounding radius about its own origin
        bool sphere;         // centred on the path: exact casts apply
    };
    std::vector<Caster> casters;
    std::vector<const btCollisionObject*> own;
    casters.push_back({self, &shape, b.solids.empty() ? nullptr : b.solids[0], btTransform::getIdentity(),
                       btTransform::getIdentity(), s.r, true});
    const btTransform turned(ToBt(R), btVector3(0, 0, 0));
    for (SpherePart& part : b.parts) {
        if (!part.bt || !part.shape->isConvex()) continue;
        btVector3 centre;
        btScalar reach;
        part.shape->getBoundingSphere(centre, reach);
        casters.push_back({part.bt.get(), static_cast<const btConvexShape*>(part.shape.get()), part.proxy, turned * part.local, part.local,
                           float(reach + centre.length()), part.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE});
        own.push_back(part.bt.get());
    }
    own.push_back(self);

    std::vector<const btCollisionObject*> skip;
    float remaining = dt;
    struct Segment {
        Vec3 start{0}, move{0};
        float time = 0;
        bool valid = false;
    } last;
    for (int impact = 0, pass = 0; impact < kMaxImpacts && pass < 3 * kMaxImpacts && remaining > 0; ++pass) {
        Vec3 move = s.v * remaining;
        // A sphere at rest can still be struck by a solid the game swings into it.
        const bool still = glm::dot(move, move) < 1e-14f;
        if (still && moving_.empty()) break;
        const float startTime = dt - remaining;
        float fraction = 1.0f;
        const btCollisionObject* hit = nullptr;
        int hitIndex = -1;
        Vec3 normal(0, 1, 0), point(0);
        bool exact = false;
        const Moving* movingHit = nullptr;
        const Caster* hitBy = nullptr;
        struct Crossed {
            const btCollisionObject* trigger;
            int index;
            float fraction;
            ColliderProxy* mine;
        };
        std::vector<Crossed> crossed;
        for (const Caster& k : casters) {
            const btTransform from = btTransform(k.offset.getBasis(), ToBt(s.c) + k.offset.getOrigin());
            const btTransform to = btTransform(k.offset.getBasis(), ToBt(s.c + move) + k.offset.getOrigin());
            Sweep sweep;
            sweep.self = k.object;
            sweep.own = &own;
            sweep.skip = &skip;
            sweep.radius = k.reach;
            sweep.sphereCast = k.sphere;
            sweep.from = from.getOrigin();
            sweep.to = to.getOrigin();
            sweep.m_closestHitFraction = fraction;
            if (!still) scene_.world().convexSweepTest(k.shape, from, to, sweep);
            for (const auto& c : sweep.triggers) crossed.push_back({c.object, c.index, c.fraction, k.proxy});
            if (sweep.hit && sweep.m_closestHitFraction < fraction) {
                fraction = float(sweep.m_closestHitFraction);
                hit = sweep.hit;
                hitIndex = sweep.hitIndex;
                normal = SafeNormal(sweep.normal);
                point = FromBt(sweep.point);
                exact = sweep.exact;
                hitBy = &k;
                movingHit = nullptr;
            }
            // Solids the game moved: the path as seen from the solid, which is where the shape
            // would go if the solid had stood at its end pose all along.
            for (const Moving& m : moving_) {
                if (Contains(&skip, m.object)) continue;
                if (!k.object->checkCollideWith(m.object) || !m.object->checkCollideWith(k.object)) continue;
                // Seen from the solid at its end pose, the shape's path bends along an arc when the
                // solid turns: it is cut into pieces whose chords stay within kArcTolerance of it,
                // so a turned blade strikes only what it really reaches.
                const ScrewMotion motion(m.from, m.to);
                const float t0 = startTime / dt;
                const int pieces = motion.Pieces(t0, from.getOrigin(), k.reach);
                btTransform path[ScrewMotion::kMaxPieces + 1];
                btVector3 lo = to.getOrigin(), hi = to.getOrigin();
                for (int i = 0; i <= pieces; ++i) {
                    const float u = float(i) / float(pieces);
                    const btTransform at = motion.At(t0 + (1.0f - t0) * u);
                    const btTransform here(from.getBasis(), from.getOrigin().lerp(to.getOrigin(), u));
                    path[i] = i == pieces ? to : (m.to * at.inverse()) * here;
                    lo.setMin(path[i].getOrigin());
                    hi.setMax(path[i].getOrigin());
                }
                btVector3 pad(k.reach, k.reach, k.reach);
                if (!TestAabbAgainstAabb2(lo - pad, hi + pad, m.aabbMin, m.aabbMax)) continue;
                const btCollisionShape& os = *m.shape;
                btScalar f = 1;
                btVector3 n, p;
                int index = m.index;
                bool found = false;
                for (int i = 0; i < pieces && !found; ++i) {
                    const btTransform& a = path[i];
                    const btTransform& b = path[i + 1];
                    btScalar pf;
                    bool handled = false;
                    found = k.sphere && SphereCast::Cast(os, m.to, a.getOrigin(), b.getOrigin(), k.reach, pf, n, handled);
                    if (found) p = a.getOrigin() + (b.getOrigin() - a.getOrigin()) * pf - n * k.reach;
                    if (!handled) {
                        ClosestHit closest;
                        closest.m_closestHitFraction = 1;
                        btCollisionWorld::objectQuerySingle(k.shape, a, b, const_cast<btCollisionObject*>(m.object), &os, m.to,
                                                            closest, 0);
                        found = closest.found;
                        pf = closest.m_closestHitFraction;
                        n = closest.normal;
                        p = closest.point;
                        if (closest.index >= 0 && m.index < 0) index = closest.index;
                    }
                    if (found) f = (btScalar(i) + pf) / btScalar(pieces);
                }
                if (!found || f >= fraction) continue;
                fraction = float(f);
                hit = m.object;
                hitIndex = index;
                // The normal and the point as the solid stood at the moment of the hit.
                const btTransform back = motion.At((startTime + remaining * fraction) / dt) * m.to.inverse();
                normal = SafeNormal(back.getBasis() * n);
                point = FromBt(back(p));
                exact = true;
                movingHit = &m;
                hitBy = &k;
            }
        }

        for (const Crossed& c : crossed) {
            if (c.fraction > fraction || !c.mine) continue;
            ColliderProxy* trig = ObjectOf(c.trigger)->ProxyAt(c.index);
            if (trig) scene_.contacts().AddOverlap(trig->collider, trig->id, c.mine->collider, c.mine->id);
        }
        Vec3 segmentStart = s.c;
        s.c += move * fraction;
        if (!hit) {
            last = {segmentStart, move, remaining, true};
            break;
        }
        const bool main = hitBy == &casters[0];
        remaining *= (1.0f - fraction);
        Vec3 ra = main ? -normal * s.r : point - s.c;
        Vec3 otherVelocity(0);
        if (movingHit) {
            otherVelocity = FromBt(ScrewMotion(movingHit->from, movingHit->to).VelocityAt(ToBt(s.c + ra), dt));
        } else if (main && b.supportObject && hit != b.supportObject) {
            float d;
            Flush(hit, s.c, s.r, b.supportNormal, b.supportPlane, normal, d);
            ra = -normal * s.r;
        }
        // Resting and rolling contacts are met at the start of every step; only real impacts
        // need the exact normal.
        if (main && !exact && -glm::dot(s.v, normal) > scene_.bounceThreshold) {
            Refine(b, s, hit, s.v * remaining, normal);
            ra = -normal * s.r;
        }
        if (!movingHit) otherVelocity = scene_.PointVelocity(*ObjectOf(hit), s.c + ra);
        // A surface met at rest (rolling on it, leaning on it) holds the sphere once and is done
        // with for the step; only real impacts count against the step's budget.
        const Vec3 va = s.v + glm::cross(s.w, ra);
        const bool resting = -glm::dot(va - otherVelocity, normal) <= scene_.bounceThreshold;
        if (!resting) ++impact;
        if (!Resolve(b, s, hitBy->proxy, ra, hit, hitIndex, normal, true, true, &otherVelocity) || resting)
            skip.push_back(hit);  // grazing or moving away: go on through the rest of the step
    }
    std::vector<Contact> around = Around(b, s.c);
    // Bullet's cast can slip past a curved surface at a glancing angle: if the sphere ended the
    // step inside something, find where on its last stretch it first touched it.
    const Contact* deepest = nullptr;
    for (const Contact& c : around)
        if (c.distance < -0.0005f && !MovingOf(c.object) && (!deepest || c.distance < deepest->distance)) deepest = &c;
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
        Resolve(b, s, b.solids[0], -n * s.r, missed, missedIndex, n, true);
        around = Around(b, s.c);
    }
    const Vec3 beforeRecovery = s.c;
    Recover(b, s, around);

    uint8_t k = rb.constraints();
    if (k & kFreezeRotationX) s.w.x = 0;
    if (k & kFreezeRotationY) s.w.y = 0;
    if (k & kFreezeRotationZ) s.w.z = 0;
    float angle = glm::length(s.w) * dt;
    if (angle > 1e-9f) R = glm::normalize(glm::angleAxis(angle, s.w / glm::length(s.w)) * R);
    // The extra parts, where the sphere ends and turned as it ends: pushed out of what they sank
    // into.
    const btTransform turnedNow(ToBt(R), btVector3(0, 0, 0));
    for (size_t i = 1; i < casters.size(); ++i) {
        const Caster& k = casters[i];
        std::vector<Contact> touching = Around(b, s.c, k.object, turnedNow * k.local, &own);
        for (const Contact& c : touching) {
            if (c.distance > kContactOffset) continue;
            if (c.distance < 0) s.c -= c.normal * c.distance;
            Resolve(b, s, k.proxy, c.point - s.c, c.object, c.index, c.normal, true, c.distance <= kTouching);
        }
    }

    // What it rests on now, for the next step: the touching surface that holds it up most.
    b.supportObject = nullptr;
    Vec3 up = glm::length(scene_.gravity) > 1e-6f ? -glm::normalize(scene_.gravity) : Vec3(0, 1, 0);
    float best = 0.5f;
    for (const Contact& c : around)
        if (c.distance <= kContactOffset && !c.flush && glm::dot(c.normal, up) > best) {
            best = glm::dot(c.normal, up);
            b.supportObject = c.object;
            b.supportNormal = c.normal;
            b.supportPlane = glm::dot(beforeRecovery, c.normal) - s.r - c.distance;
        }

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
    for (SpherePart& part : b.parts) {
        if (!part.bt) continue;
        part.bt->setWorldTransform(pose * part.local);
        part.bt->setInterpolationWorldTransform(pose * part.local);
        scene_.world().updateSingleAabb(part.bt.get());
    }
}

bool SphereMover::Flush(const btCollisionObject* other, const Vec3& c, float r, const Vec3& support, float supportPlane,
                        Vec3& normal, float& distance) const {
    const btCollisionShape* shape = other->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || glm::dot(normal, support) <= 0 ||
        glm::dot(normal, support) > 0.99999f)
        return false;
    const btTransform& pose = other->getWorldTransform();
    btVector3 local = pose.getBasis().transpose() * ToBt(support);
    int axis = local.closestAxis();
    if (btFabs(local[axis]) < 0.9999f) return false;  // no face of this box lies along the surface
    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    float face = glm::dot(FromBt(pose.getOrigin()), support) + float(h[axis]);
    if (std::abs(face - supportPlane) > settings.flushTolerance) return false;
    normal = support;
    distance = glm::dot(c, support) - face - r;
    return true;
}

bool SphereMover::Resolve(BodyProxy& b, State& s, ColliderProxy* mine, const Vec3& ra, const btCollisionObject* other,
                          int index, const Vec3& n, bool record, bool push, const Vec3* otherVelocity) {
    const PhysicsObject* po = ObjectOf(other);
    ColliderProxy* otherProxy = po->ProxyAt(index);
    if (!otherProxy || !mine) return false;

    Vec3 contact = s.c + ra;
    Vec3 va = s.v + glm::cross(s.w, ra);
    Vec3 vb = otherVelocity ? *otherVelocity : scene_.PointVelocity(*po, contact);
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
    const bool resting = -vn < scene_.bounceThreshold;
    float e = resting ? 0.0f : PhysicMaterial::CombinedBounciness(ma, mb);
    float invMass = 1.0f / s.mass;
    // The sphere's own contacts pass through its centre; an extra part's may not.
    Vec3 raxn = glm::cross(ra, n);
    float kn = invMass + s.invInertia * glm::dot(raxn, raxn) + otherTerm(n);
    float jn = -(1.0f + e) * vn / kn;
    s.v += n * (jn * invMass);
    s.w += s.invInertia * raxn * jn;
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
    // Rolling resistance, in touching contact only (a bounce is over too soon for it): the ball's
    // run over the surface slows by the resistance times the normal impulse, its roll with it.
    if (resting && !b.solids.empty() && mine == b.solids[0]) {
        float mu = PhysicMaterial::CombinedRollingResistance(ma, mb);
        Vec3 run = s.v - vb;
        run -= n * glm::dot(run, n);
        float speed = glm::length(run);
        if (mu > 0 && speed > 1e-9f) {
            float slow = std::min(speed, mu * jn * invMass);
            Vec3 dir = run / speed;
            s.v -= dir * slow;
            s.w -= glm::cross(n, dir) * (slow / s.r);
            impulse -= dir * (slow * s.mass);
        }
    }
    if (dyn) {
        dyn->activate(true);
        dyn->applyImpulse(ToBt(-impulse), ToBt(rb));
    }
    return true;
}

bool SphereMover::PairDistance(BodyProxy& b, const Vec3& c, const btCollisionObject* other, float& distance, Vec3& normal) {
    if (SphereCast::Handles(*other->getCollisionShape())) {
        btVector3 n;
        distance = float(SphereCast::Distance(*other->getCollisionShape(), other->getWorldTransform(), ToBt(c), b.sphereRadius, n));
        normal = SafeNormal(n);
        return true;
    }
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
    std::vector<const btCollisionObject*> own;
    for (SpherePart& part : b.parts)
        if (part.bt) own.push_back(part.bt.get());
    return Around(b, c, b.bt.get(), btTransform::getIdentity(), &own);
}

std::vector<SphereMover::Contact> SphereMover::Around(BodyProxy& b, const Vec3& c, btCollisionObject* self,
                                                      const btTransform& offset,
                                                      const std::vector<const btCollisionObject*>* own) {
    const bool sphere = self == b.bt.get();
    self->setWorldTransform(btTransform(offset.getBasis(), ToBt(c) + offset.getOrigin()));
    scene_.world().updateSingleAabb(self);
    Touching touching;
    touching.self = self;
    touching.own = own;
    touching.centre = ToBt(c);
    touching.radius = sphere ? b.sphereRadius : 0;
    touching.m_closestDistanceThreshold = kSkin;
    scene_.world().contactTest(self, touching);
    std::vector<Contact> out;
    out.reserve(touching.found.size());
    for (const auto& t : touching.found)
        out.push_back({t.object, t.index, SafeNormal(t.normal), t.distance, false, FromBt(t.point)});
    return out;
}

void SphereMover::Recover(BodyProxy& b, State& s, std::vector<Contact>& around) {
    for (auto& c : around) {
        if (b.supportObject && c.object != b.supportObject && !MovingOf(c.object))
            c.flush = Flush(c.object, s.c, s.r, b.supportNormal, b.supportPlane, c.normal, c.distance);
        if (c.distance > kContactOffset) continue;
        const Vec3& n = c.normal;
        if (c.distance < 0) s.c -= n * c.distance;
        // Only what really touches pushes: a surface a millimetre ahead is met by the next
        // step's sweep, at its true normal.
        Resolve(b, s, b.solids[0], -n * s.r, c.object, c.index, n, true, c.distance <= kTouching);
    }
}

} // namespace engine
