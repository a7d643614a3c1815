/*
 * Simulates a rectangular sheet as a Bullet soft body that reacts only to its listed capsules.
 * Simulate drives a step: it rebuilds the sheet if a build setting changed, moves the pinned nodes
 * with the object, predicts motion, then solves the links between two PushOut passes. Nodes live
 * in world space, while the flat layout is also kept in the object's space so that pinned nodes
 * can follow the transform. Until the first build, the vertex queries answer from the flat layout.
 */
#include "engine/physics/Cloth.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The soft body and what it was built from. It is stepped on its own, outside Bullet's rigid world:
// the cloth only answers to its assigned capsules.
struct ClothSimulation {
    // Declared before the body, which points to it, so that the body is destroyed first.
    btSoftBodyWorldInfo info;
    std::unique_ptr<btSoftBody> body;
    std::vector<Vec3> restLocal;  // node rest positions in the object's space
    uint64_t version = ~uint64_t(0);
    // The settings of the last build, compared at each step to tell when the sheet must be
    // rebuilt.
    std::tuple<float, float, int, int, uint8_t, float, float, float> built;
};

Cloth::Cloth() = default;
Cloth::~Cloth() = default;

void Cloth::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

void Cloth::OnDisable() {
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

void Cloth::SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules) {
    capsules_.clear();
    // Null entries are dropped. A new capsule has no previous centre, so its first step is not
    // swept.
    for (CapsuleCollider* c : capsules)
        if (c) capsules_.push_back({c, Vec3(0), false});
}

std::vector<CapsuleCollider*> Cloth::capsuleColliders() const {
    std::vector<CapsuleCollider*> out;
    for (const Capsule& c : capsules_)
        if (CapsuleCollider* p = c.collider.Get()) out.push_back(p);
    return out;
}

void Cloth::Build() {
    int rx = std::max(2, resolutionX), ry = std::max(2, resolutionY);
    if (rx != resolutionX || ry != resolutionY) {
        Log::Error("Cloth '" + name() + "': needs at least 2 nodes per side; using " + std::to_string(rx) + " x " +
                   std::to_string(ry));
        // Written back so that the settings match the built record; otherwise the sheet would be
        // rebuilt, and flattened, at each step.
        resolutionX = rx;
        resolutionY = ry;
    }
    if (!sim_) sim_ = std::make_unique<ClothSimulation>();
    sim_->built = {size.x, size.y, rx, ry, pinnedEdges, mass, stiffness, damping};
    const Transform& t = transform();
    float hw = 0.5f * size.x, hh = 0.5f * size.y;
    auto corner = [&](float x, float y) { return ToBt(t.TransformPoint({x, y, 0})); };
    sim_->info.m_gravity = btVector3(0, 0, 0);
    sim_->info.m_sparsesdf.Initialize();
    // The patch lays its nodes out row by row from the first corner, the same order as Index.
    sim_->body.reset(btSoftBodyHelpers::CreatePatch(sim_->info, corner(-hw, -hh), corner(hw, -hh), corner(-hw, hh),
                                                     corner(hw, hh), rx, ry, 0, true));
    btSoftBody& b = *sim_->body;
    b.m_cfg.piterations = 6;
    b.m_cfg.kDP = std::clamp(damping, 0.0f, 1.0f);
    b.m_materials[0]->m_kLST = std::clamp(stiffness, 0.01f, 1.0f);
    // Shared among the nodes before any is pinned: 2 kg over 17 x 13 nodes is about 0.009 kg each,
    // pinned edges included.
    b.setTotalMass(std::max(mass, 1e-3f), false);
    sim_->restLocal.resize(size_t(rx) * ry);
    for (int y = 0; y < ry; ++y)
        for (int x = 0; x < rx; ++x) {
            sim_->restLocal[Index(x, y)] = {-hw + size.x * x / float(rx - 1), -hh + size.y * y / float(ry - 1), 0};
            bool pin = ((pinnedEdges & kClothEdgeLeft) && x == 0) || ((pinnedEdges & kClothEdgeRight) && x == rx - 1) ||
                       ((pinnedEdges & kClothEdgeBottom) && y == 0) || ((pinnedEdges & kClothEdgeTop) && y == ry - 1);
            // Zero mass gives a zero inverse mass, which Bullet treats as immovable and the rest
            // of this code reads as pinned.
            if (pin) b.setMass(Index(x, y), 0);
        }
    sim_->version = t.version();
    // The sheet has just been laid flat, so a sweep from an older capsule position would drag
    // nodes wrongly.
    for (Capsule& c : capsules_) c.havePrevious = false;
}

void Cloth::ResetCloth() { Build(); }

int Cloth::vertexCount() const { return sim_ && sim_->body ? sim_->body->m_nodes.size() : resolutionX * resolutionY; }

Vec3 Cloth::Vertex(int x, int y) const {
    if (!sim_ || !sim_->body) return RestVertex(x, y);
    int i = Index(std::clamp(x, 0, resolutionX - 1), std::clamp(y, 0, resolutionY - 1));
    return FromBt(sim_->body->m_nodes[i].m_x);
}

std::vector<Vec3> Cloth::Vertices() const {
    std::vector<Vec3> out;
    for (int y = 0; y < resolutionY; ++y)
        for (int x = 0; x < resolutionX; ++x) out.push_back(Vertex(x, y));
    return out;
}

Vec3 Cloth::RestVertex(int x, int y) const {
    // Maps the node index to 0..1 across the width: with 17 nodes, x = 8 gives 0.5, the middle. A
    // single node would divide by zero, so it sits in the middle too.
    float fx = resolutionX > 1 ? float(std::clamp(x, 0, resolutionX - 1)) / float(resolutionX - 1) : 0.5f;
    float fy = resolutionY > 1 ? float(std::clamp(y, 0, resolutionY - 1)) / float(resolutionY - 1) : 0.5f;
    return transform().TransformPoint({size.x * (fx - 0.5f), size.y * (fy - 0.5f), 0});
}

bool Cloth::IsPinned(int x, int y) const {
    if (!sim_ || !sim_->body) return false;
    return sim_->body->m_nodes[Index(x, y)].m_im == 0;
}

namespace {
Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The share of the way from a to b, clamped to the ends. A segment of no length, as in a
    // capsule that is just a sphere, yields a.
    float s = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
}
} // namespace

// Moves free nodes out of each active capsule, widened by the thickness. Both passes of a step
// measure motion from the same previous centre; only the final one stores the new centre, so the
// second pass still sees the full sweep.
void Cloth::PushOut(float dt, bool finalPass) {
    btSoftBody& body = *sim_->body;
    for (Capsule& cap : capsules_) {
        CapsuleCollider* c = cap.collider.Get();
        if (!c || !c->isActiveAndEnabled()) {
            // Forgetting the centre keeps a capsule that is switched on again elsewhere from
            // sweeping the space between.
            cap.havePrevious = false;
            continue;
        }
        Vec3 a, b;
        float r;
        c->WorldSegment(a, b, r);
        const float reach = r + thickness;
        const Vec3 center = 0.5f * (a + b);
        const Vec3 motion = cap.havePrevious ? center - cap.previousCenter : Vec3(0);
        const float travelled = glm::length(motion);
        const Vec3 dir = travelled > 1e-6f ? motion / travelled : Vec3(0);
        // The longest straight line that fits in the widened capsule, so a node moved this far
        // along the motion is outside it.
        const float longest = glm::length(b - a) + 2 * reach;
        auto inside = [&](const Vec3& p) {
            Vec3 d = p - ClosestOnSegment(a, b, p);
            return glm::dot(d, d) < reach * reach;
        };
        for (int i = 0; i < body.m_nodes.size(); ++i) {
            btSoftBody::Node& n = body.m_nodes[i];
            if (n.m_im == 0) continue;
            Vec3 x = FromBt(n.m_x);
            if (travelled > r) {
                // Passed over in this step: bring it level with the capsule, which then carries it.
                Vec3 fromStart = x - cap.previousCenter;
                float along = glm::dot(fromStart, dir);
                Vec3 side = fromStart - dir * along;
                // A node that started the step ahead of the capsule cannot end it behind.
                float startedAlong = glm::dot(FromBt(n.m_q) - cap.previousCenter, dir);
                if ((along > 0 || startedAlong > 0) && along < travelled && glm::dot(side, side) < reach * reach)
                    x += dir * (travelled - along);
            }
            if (!inside(x)) continue;
            if (travelled > 1e-6f) {
                // A moving capsule carries the node on its leading side: find where the line along
                // the motion leaves the capsule (it is convex, so bisect).
                float lo = 0, hi = longest;
                for (int k = 0; k < 24; ++k) {
                    float mid = 0.5f * (lo + hi);
                    (inside(x + dir * mid) ? lo : hi) = mid;
                }
                x += dir * hi;
            } else {
                Vec3 q = ClosestOnSegment(a, b, x);
                Vec3 d = x - q;
                float dist = glm::length(d);
                Vec3 axis = b - a;
                // A node on the axis has no outward direction, so any one perpendicular to the
                // axis serves.
                Vec3 out = dist > 1e-6f ? d / dist
                                        : glm::normalize(glm::cross(glm::length(axis) > 1e-6f ? axis : Vec3(0, 1, 0), Vec3(0.3f, 0.9f, 0.1f)));
                x = q + out * reach;
            }
            n.m_x = ToBt(x);
        }
        if (finalPass) {
            cap.previousCenter = center;
            cap.havePrevious = true;
        }
    }
    (void)dt;
}

void Cloth::Simulate(float dt, const Vec3& gravity) {
    // Written this way round so that a NaN step is refused as well as zero or negative ones.
    if (!(dt > 0)) return;
    if (!sim_ || !sim_->body ||
        sim_->built != std::make_tuple(size.x, size.y, resolutionX, resolutionY, pinnedEdges, mass, stiffness, damping))
        Build();
    btSoftBody& body = *sim_->body;
    const Transform& t = transform();
    if (t.version() != sim_->version) {
        // The object moved: the pinned edges go with it.
        sim_->version = t.version();
        // Only pinned nodes are placed; free ones follow through the links. Setting both positions
        // keeps the jump from counting as velocity.
        for (int i = 0; i < body.m_nodes.size(); ++i)
            if (body.m_nodes[i].m_im == 0) body.m_nodes[i].m_x = body.m_nodes[i].m_q = ToBt(t.TransformPoint(sim_->restLocal[i]));
    }
    sim_->info.m_gravity = useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
    body.predictMotion(dt);
    // Before the links are solved, so the push turns into node velocity; after, so the links
    // cannot pull a node back through the capsule.
    PushOut(dt, false);
    body.solveConstraints();
    PushOut(dt, true);
    body.integrateMotion();
}

} // namespace engine
