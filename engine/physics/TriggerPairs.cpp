#include "engine/physics/TriggerPairs.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ScrewMotion.h"

namespace engine {
namespace {

// The trigger pass of the step that is running, for Bullet's pair callback.
thread_local TriggerPairs* g_stepping = nullptr;

// Shapes closer than this to merely touching do not overlap: a volume standing on the ground is
// not inside it.
constexpr btScalar kTouchingFaces = 1e-4f;

// A convex shape against an endless plane: its deepest point below the plane's surface?
bool PlaneOverlap(const btStaticPlaneShape& plane, const btTransform& tp, const btConvexShape& c, const btTransform& tc) {
    btVector3 n = tp.getBasis() * plane.getPlaneNormal();
    btScalar d = n.dot(tp.getOrigin()) + plane.getPlaneConstant();
    btVector3 deepest = tc(c.localGetSupportingVertex(tc.getBasis().transpose() * -n));
    return n.dot(deepest) <= d;
}

// Quick answers from the other shape's bounding sphere for the common volumes: 1 inside, 0 apart,
// -1 unsure. The boundary and the wide markers hold players and the ball well inside them.
int QuickOverlap(const btCollisionShape& volume, const btTransform& tv, const btCollisionShape& other, const btTransform& to) {
    btVector3 centre(0, 0, 0);
    btScalar radius;
    // Bullet's bounding sphere of a sphere is the sphere around its bounding box, 1.7 times too
    // big: a ball 2 cm clear of a volume would count as inside it.
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        radius = static_cast<const btSphereShape&>(other).getRadius();
    else
        other.getBoundingSphere(centre, radius);
    btVector3 c = tv.invXform(to(centre));
    switch (volume.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(volume).getHalfExtentsWithMargin();
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                btScalar d = btFabs(c[i]);
                if (d - radius > h[i]) return 0;
                if (d + radius > h[i]) inside = false;
            }
            if (inside) return 1;
            if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                btVector3 q(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()), btClamped(c.z(), -h.z(), h.z()));
                return (q - c).length2() <= radius * radius ? 1 : 0;
            }
            return -1;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(volume).getRadius();
            btScalar d = c.length();
            if (d > r + radius) return 0;
            if (d + radius <= r || other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return 1;
            return -1;
        }
        default: return -1;
    }
}

// Do two shapes overlap? Triggers need only yes or no, so no contact points, no penetration depth.
bool Overlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
    if (int quick = QuickOverlap(a, ta, b, tb); quick >= 0) return quick == 1;
    bool planeA = a.getShapeType() == STATIC_PLANE_PROXYTYPE, planeB = b.getShapeType() == STATIC_PLANE_PROXYTYPE;
    if (planeA && planeB) return false;
    if (planeA) return b.isConvex() && PlaneOverlap(static_cast<const btStaticPlaneShape&>(a), ta, static_cast<const btConvexShape&>(b), tb);
    if (planeB) return a.isConvex() && PlaneOverlap(static_cast<const btStaticPlaneShape&>(b), tb, static_cast<const btConvexShape&>(a), ta);
    if (!a.isConvex() || !b.isConvex()) return false;
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    const auto& ca = static_cast<const btConvexShape&>(a);
    const auto& cb = static_cast<const btConvexShape&>(b);
    // The distance is between the shapes' cores: a sphere is its centre, a capsule its segment, a
    // box shrunk by its margin. The margins are part of the shapes.
    if (!btGjkEpaSolver2::Distance(&ca, ta, &cb, tb, guess, r)) return true;
    return r.distance < ca.getMargin() + cb.getMargin() - kTouchingFaces;
}

} // namespace

TriggerPairs::TriggerPairs(PhysicsScene& scene) : scene_(scene) {}

void TriggerPairs::BeginStep() { g_stepping = this; }
void TriggerPairs::EndStep() { g_stepping = nullptr; }

void TriggerPairs::Forget(uint32_t id) { answers_.ForgetCollider(id); }

TriggerPairs::Answer& TriggerPairs::Answers::Get(uint64_t key, bool& fresh) {
    if (2 * (count_ + 1) > slots_.size()) Rehash(std::max<size_t>(64, 2 * slots_.size()));
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key == key) {
            fresh = false;
            return s.answer;
        }
        if (s.key == 0) {
            s.key = key;
            s.answer = {0, false};
            ++count_;
            fresh = true;
            return s.answer;
        }
    }
}

void TriggerPairs::Answers::Rehash(size_t capacity) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    count_ = 0;
    const size_t mask = capacity - 1;
    for (const Slot& s : old) {
        if (s.key == 0) continue;
        size_t i = Home(s.key);
        while (slots_[i].key != 0) i = (i + 1) & mask;
        slots_[i] = s;
        ++count_;
    }
}

// Rare (a collider leaves the world): the table is built again without the collider's pairs.
void TriggerPairs::Answers::ForgetCollider(uint32_t id) {
    bool any = false;
    for (Slot& s : slots_)
        if (s.key != 0 && (uint32_t(s.key >> 32) == id || uint32_t(s.key) == id)) {
            s.key = 0;
            any = true;
        }
    if (any) Rehash(slots_.size());
}

// Pairs with a trigger are answered here, by an overlap test per collider; every other pair goes
// to Bullet's own contact generation.
void TriggerPairs::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* p0 = static_cast<PhysicsObject*>(o0->getUserPointer());
    auto* p1 = static_cast<PhysicsObject*>(o1->getUserPointer());
    if (p0 && p1 && (p0->kind == PhysicsObject::kTrigger || p1->kind == PhysicsObject::kTrigger)) {
        if (g_stepping && o0->checkCollideWith(o1) && o1->checkCollideWith(o0)) {
            if (p0->kind == PhysicsObject::kTrigger)
                g_stepping->Pair(*o0, *p0, *o1, *p1);
            else
                g_stepping->Pair(*o1, *p1, *o0, *p0);
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void TriggerPairs::Pair(const btCollisionObject& trigger, const PhysicsObject& t, const btCollisionObject& other,
                               const PhysicsObject& o) {
    if (o.kind == PhysicsObject::kTrigger || !t.collider) return;
    const btCollisionShape& ts = *trigger.getCollisionShape();
    const btTransform& tt = trigger.getWorldTransform();
    const btCollisionShape& os = *other.getCollisionShape();
    const btTransform& ot = other.getWorldTransform();
    if (os.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(os);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            ColliderProxy* part = o.ProxyAt(i);
            if (part && Overlap(ts, tt, *compound.getChildShape(i), ot * compound.getChildTransform(i)))
                scene_.contacts_.AddOverlap(t.collider->collider, t.collider->id, part->collider, part->id);
        }
        return;
    }
    ColliderProxy* part = o.ProxyAt(-1);
    if (!part) return;
    // Two colliders neither of which has moved since they were last tested overlap as they did
    // then: statics the game leaves alone, bodies asleep.
    const uint64_t changed = std::max(t.collider->changedAt, o.kind == PhysicsObject::kBody ? o.body->changedAt : part->changedAt);
    const uint64_t key = (uint64_t(t.collider->id) << 32) | part->id;
    bool fresh = false;
    Answer& answer = answers_.Get(key, fresh);
    if (fresh || answer.step < changed) answer = {scene_.stepIndex(), Overlap(ts, tt, os, ot)};
    const bool overlapping = answer.overlapping;
    if (overlapping) scene_.contacts_.AddOverlap(t.collider->collider, t.collider->id, part->collider, part->id);
}

// A trigger the game moves farther than its own size in one step is swept along its path, so a
// swing of a club or racket through a resting ball is not missed.
void TriggerPairs::SweepMoving(float dt) {
    struct Hits : btCollisionWorld::ConvexResultCallback {
        const btCollisionObject* self;
        std::vector<std::pair<const btCollisionObject*, int>> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self || !self->checkCollideWith(o) || !o->checkCollideWith(self)) return false;
            auto* po = static_cast<const PhysicsObject*>(o->getUserPointer());
            if (po && po->kind == PhysicsObject::kBody && po->body->swept) return false;  // met in its own frame above
            return po && po->kind != PhysicsObject::kTrigger;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            found.push_back({r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1});
            return m_closestHitFraction;  // keep looking: every collider on the path counts
        }
    };
    struct Touched : btCollisionWorld::ConvexResultCallback {
        bool hit = false;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            hit = true;
            return r.m_hitFraction;
        }
    };
    for (auto& up : scene_.colliders_) {
        ColliderProxy& p = *up;
        if (!p.trigger || !p.moved || !p.bt || !p.shape->isConvex()) continue;
        btVector3 mn, mx;
        p.shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 extent = mx - mn;
        float size = float(extent[extent.minAxis()]);
        float reach = 0.5f * float(extent.length());
        float travel = (p.pose.getOrigin() - p.previousPose.getOrigin()).length();
        float turn = glm::length(p.angularVelocity) * dt * reach;

        // Swept spheres moved too: test their path in the trigger's own frame, so a club swung
        // across the line of a fast ball meets it wherever in the step they cross. Seen from a
        // turning trigger that path is an arc, followed piece by piece.
        const ScrewMotion motion(p.previousPose, p.pose);
        for (auto& bp : scene_.bodies_) {
            BodyProxy& b = *bp;
            if (!b.sphere || !b.swept || !b.bt || b.solids.empty()) continue;
            if (!p.bt->checkCollideWith(b.bt.get()) || !b.bt->checkCollideWith(p.bt.get())) continue;
            const int pieces = motion.Pieces(0, ToBt(b.sweptFrom), b.sphereRadius);
            btVector3 path[ScrewMotion::kMaxPieces + 1];
            float pathLength = 0;
            for (int i = 0; i <= pieces; ++i) {
                const btScalar u = btScalar(i) / btScalar(pieces);
                const btVector3 here = ToBt(b.sweptFrom).lerp(ToBt(b.sweptTo), u);
                path[i] = i == pieces ? here : (p.pose * motion.At(u).inverse())(here);
                if (i > 0) pathLength += float((path[i] - path[i - 1]).length());
            }
            // Far from both ends of the relative path, and the path short: nothing to find.
            btVector3 centre = p.pose.getOrigin();
            float nearest = float(std::min((path[0] - centre).length(), (path[pieces] - centre).length()));
            if (nearest > reach + b.sphereRadius + pathLength) continue;
            btSphereShape cast(b.sphereRadius);
            Touched touched;
            for (int i = 0; i < pieces && !touched.hit; ++i) {
                touched.m_closestHitFraction = 1;
                btCollisionWorld::objectQuerySingle(&cast, btTransform(btQuaternion::getIdentity(), path[i]),
                                                    btTransform(btQuaternion::getIdentity(), path[i + 1]), p.bt.get(),
                                                    p.shape.get(), p.pose, touched, 0);
            }
            if (touched.hit)
                scene_.contacts_.AddOverlap(p.collider, p.id, b.solids[0]->collider, b.solids[0]->id);
        }

        if (travel + turn < 0.5f * size) continue;
        Hits hits;
        hits.self = p.bt.get();
        scene_.world_->convexSweepTest(static_cast<btConvexShape*>(p.shape.get()), p.previousPose, p.pose, hits);
        for (auto& [o, index] : hits.found) {
            auto* po = static_cast<const PhysicsObject*>(o->getUserPointer());
            ColliderProxy* other = po->ProxyAt(index);
            if (other) scene_.contacts_.AddOverlap(p.collider, p.id, other->collider, other->id);
        }
    }
}

} // namespace engine
