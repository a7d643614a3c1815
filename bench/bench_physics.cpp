// The physics step of a match-like world: the ball bowled down the pitch every second, two
// batsmen and a bowler (capsules on kinematic bodies, moved by the game every step), nine fielders
// and a keeper, three stumps and two bails (dynamic boxes), the pitch and the ground, a boundary
// trigger and eight small trigger volumes.
//
// BM_MatchStep/wrapper steps it through our PhysicsWorld (transform sync, the ball's swept
// integrator, contact buffering and dispatch); BM_MatchStep/bare builds the same world in Bullet
// and steps it directly (kinematic poses written straight into Bullet, the ball a Bullet sphere
// with its own swept test, manifolds walked once for contacts, triggers as no-response objects
// with full manifolds); bare_lean_triggers is the same with trigger pairs answered by an overlap
// test, as the wrapper does. BM_Overhead runs the wrapper and a bare world in alternating blocks
// in one run and reports the wrapper's extra cost as a counter.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 240.0f;
constexpr int kBallCycle = 240;  // a delivery per simulated second

struct Layout {
    struct Capsule {
        Vec3 pos;
        float sway;  // metres of side-to-side motion
    };
    std::vector<Capsule> people;   // batsmen, bowler, fielders, keeper
    std::vector<Vec3> stumps;      // foot positions
    std::vector<Vec3> bails;       // centres
    std::vector<std::pair<Vec3, Vec3>> volumes;  // centre, size
    Layout() {
        people = {{{0.6f, 0.9f, 9.0f}, 0.2f},   {{-0.6f, 0.9f, -9.5f}, 0.1f}, {{0.3f, 0.9f, -11.0f}, 0.3f},
                  {{0, 0.9f, 12.5f}, 0.3f},     {{15, 0.9f, 20}, 0.5f},       {{-15, 0.9f, 20}, 0.5f},
                  {{25, 0.9f, 0}, 0.5f},        {{-25, 0.9f, 0}, 0.5f},       {{30, 0.9f, -25}, 0.5f},
                  {{-30, 0.9f, -25}, 0.5f},     {{5, 0.9f, 30}, 0.5f},        {{-5, 0.9f, 35}, 0.5f},
                  {{40, 0.9f, 10}, 0.5f}};
        for (float x : {-0.114f, 0.0f, 0.114f}) stumps.push_back({x, 0, 10.06f});
        bails = {{-0.057f, 0.72f, 10.06f}, {0.057f, 0.72f, 10.06f}};
        volumes = {{{0, 0.4f, 10.06f}, {0.3f, 0.8f, 0.2f}},  {{1.3f, 0.5f, 10.0f}, {0.1f, 1.0f, 0.5f}},
                   {{-1.3f, 0.5f, 10.0f}, {0.1f, 1.0f, 0.5f}}, {{1.6f, 0.5f, 10.0f}, {0.1f, 1.0f, 0.5f}},
                   {{-1.6f, 0.5f, 10.0f}, {0.1f, 1.0f, 0.5f}}, {{0, 0.3f, 12.5f}, {0.6f, 0.6f, 0.3f}},
                   {{0, 1.0f, 12.5f}, {0.6f, 0.6f, 0.3f}},     {{1.0f, 1.0f, 9.0f}, {1.0f, 1.0f, 1.0f}}};
    }
    Vec3 PersonAt(size_t i, int step) const {
        return people[i].pos + Vec3(people[i].sway * std::sin(0.02f * step + float(i)), 0, 0);
    }
};

// ---- the world through our wrapper -------------------------------------------------------

struct WrapperWorld {
    Engine engine;
    Layout layout;
    std::vector<GameObject*> people;
    Rigidbody* ball = nullptr;
    PhysicsWorld* world = nullptr;
    int step = 0;

    WrapperWorld() {
        Time::fixedDeltaTime = kDt;
        world = &PhysicsWorld::Get();
        auto box = [](const char* name, Vec3 pos, Vec3 size, bool trigger) {
            GameObject* g = GameObject::Create(name);
            g->transform().SetPosition(pos);
            auto* c = g->AddComponent<BoxCollider>();
            c->size = size;
            c->isTrigger = trigger;
            return g;
        };
        box("Ground", {0, -0.5f, 0}, {160, 1, 160}, false);
        box("Pitch", {0, -0.49f, 0}, {3, 1, 20.12f}, false);
        box("Boundry", {0, 2, 0}, {140, 6, 140}, true);
        for (auto& [c, s] : layout.volumes) box("Volume", c, s, true);
        for (size_t i = 0; i < layout.people.size(); ++i) {
            GameObject* g = GameObject::Create("Player");
            g->transform().SetPosition(layout.PersonAt(i, 0));
            g->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* cap = g->AddComponent<CapsuleCollider>();
            cap->radius = 0.3f;
            cap->height = 1.8f;
            people.push_back(g);
        }
        for (const Vec3& s : layout.stumps) {
            GameObject* g = GameObject::Create("Stump");
            g->transform().SetPosition(s);
            auto* c = g->AddComponent<BoxCollider>();
            c->size = {0.035f, 0.71f, 0.035f};
            c->center = {0, 0.355f, 0};
            g->AddComponent<Rigidbody>()->SetMass(0.3f);
        }
        for (const Vec3& b : layout.bails) {
            GameObject* g = box("Bail", b, {0.11f, 0.02f, 0.02f}, false);
            g->AddComponent<Rigidbody>()->SetMass(0.02f);
        }
        GameObject* b = GameObject::Create("Ball");
        b->AddComponent<SphereCollider>()->radius = 0.036f;
        ball = b->AddComponent<Rigidbody>();
        ball->SetMass(0.16f);
        Bowl();
        for (int i = 0; i < 10; ++i) Step();  // shapes built, bodies settled
    }
    // Pairs touching and overlapping after the last step: a check that both worlds do the same.
    int Touching() const { return world->Stats().touchingPairs; }
    int Overlapping() const { return world->Stats().triggerPairs; }
    void Bowl() {
        ball->SetPosition({0.25f, 2.0f, -9.0f});
        ball->SetVelocity({0, -3.0f, 33.0f});
        ball->SetAngularVelocity(Vec3(0));
    }
    void Step() {
        if (++step % kBallCycle == 0) Bowl();
        for (size_t i = 0; i < people.size(); ++i) people[i]->transform().SetPosition(layout.PersonAt(i, step));
        world->PhysicsStep(kDt);
        world->PhysicsContacts();
    }
};

// ---- the same world straight in Bullet ---------------------------------------------------

// The lean variant answers trigger pairs with an overlap test (GJK distance, no contact points),
// as the wrapper does, instead of letting Bullet build full contact manifolds for them.
int g_leanOverlaps = 0;
void LeanNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool t0 = o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bool t1 = o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (t0 || t1) {
        btGjkEpaSolver2::sResults r;
        if (o0->getCollisionShape()->isConvex() && o1->getCollisionShape()->isConvex() &&
            !btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(o0->getCollisionShape()), o0->getWorldTransform(),
                                       static_cast<const btConvexShape*>(o1->getCollisionShape()), o1->getWorldTransform(),
                                       btVector3(1, 0, 0), r))
            ++g_leanOverlaps;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

template <bool Lean>
struct BareWorld {
    Layout layout;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> people;
    btRigidBody* ball = nullptr;
    int step = 0;
    int touching = 0;

    enum { kStatic = 1, kDynamic = 2, kKinematic = 4, kTrigger = 8 };

    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    btBoxShape* Box(Vec3 size) {
        auto* b = new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f);
        b->setMargin(std::min(0.04f, 0.2f * 0.5f * std::min({size.x, size.y, size.z})));
        Keep(b);
        return b;
    }
    void Static(btCollisionShape* s, Vec3 p, bool trigger) {
        auto* o = new btCollisionObject();
        o->setCollisionShape(s);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(o, trigger ? kTrigger : kStatic,
                                 trigger ? (kStatic | kDynamic | kKinematic) : (kDynamic | kTrigger));
        objects.emplace_back(o);
    }
    btRigidBody* Body(btCollisionShape* s, float mass, Vec3 p, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic) s->calculateLocalInertia(mass, inertia);
        auto* b = new btRigidBody(kinematic ? 0 : mass, nullptr, s, inertia);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        if (kinematic) b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b, kinematic ? kKinematic : kDynamic,
                           kinematic ? (kDynamic | kTrigger) : (kStatic | kDynamic | kKinematic | kTrigger));
        objects.emplace_back(b);
        return b;
    }

    BareWorld() {
        if (Lean) dispatcher.setNearCallback(&LeanNearCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;  // as the wrapper sets it
        Static(Box({160, 1, 160}), {0, -0.5f, 0}, false);
        Static(Box({3, 1, 20.12f}), {0, -0.49f, 0}, false);
        Static(Box({140, 6, 140}), {0, 2, 0}, true);
        for (auto& [c, s] : layout.volumes) Static(Box(s), c, true);
        auto* capsule = Keep(new btCapsuleShape(0.3f, 1.2f));
        for (size_t i = 0; i < layout.people.size(); ++i) people.push_back(Body(capsule, 1, layout.PersonAt(i, 0), true));
        auto* stump = Box({0.035f, 0.71f, 0.035f});
        for (const Vec3& s : layout.stumps) {
            auto* b = Body(stump, 0.3f, s + Vec3(0, 0.355f, 0), false);
            b->setCcdMotionThreshold(0.0175f);
            b->setCcdSweptSphereRadius(0.014f);
        }
        auto* bail = Box({0.11f, 0.02f, 0.02f});
        for (const Vec3& b : layout.bails) Body(bail, 0.02f, b, false)->setCcdMotionThreshold(0.01f);
        ball = Body(Keep(new btSphereShape(0.036f)), 0.16f, {0, 5, 0}, false);
        ball->setCcdMotionThreshold(0.036f);
        ball->setCcdSweptSphereRadius(0.03f);
        ball->setRestitution(0.5f);
        Bowl();
        for (int i = 0; i < 10; ++i) Step();
    }
    int Touching() const { return touching; }
    int Overlapping() const { return -1; }
    void Bowl() {
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.25f, 2.0f, -9.0f)));
        ball->setLinearVelocity(btVector3(0, -3.0f, 33.0f));
        ball->setAngularVelocity(btVector3(0, 0, 0));
    }
    void Step() {
        if (++step % kBallCycle == 0) Bowl();
        for (size_t i = 0; i < people.size(); ++i) {
            Vec3 p = layout.PersonAt(i, step);
            people[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.stepSimulation(kDt, 0, kDt);
        touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() < 0.005f) {
                    ++touching;
                    break;
                }
        }
    }
};

template <class W>
void BM_MatchStep(benchmark::State& state) {
    W w;
    double touching = 0, overlapping = 0;
    for (auto _ : state) {
        w.Step();
        touching += w.Touching();
        overlapping += w.Overlapping();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["touching_pairs"] = touching / double(state.iterations());
    if (overlapping >= 0) state.counters["trigger_pairs"] = overlapping / double(state.iterations());
    state.counters["us_per_step"] =
        benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_MatchStep, WrapperWorld)->Name("BM_MatchStep/wrapper")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MatchStep, BareWorld<false>)->Name("BM_MatchStep/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MatchStep, BareWorld<true>)->Name("BM_MatchStep/bare_lean_triggers")->Unit(benchmark::kMicrosecond);

// Both worlds in one run, in alternating blocks so both see the same machine state. The overhead
// is taken against the lean bare world: same work, no wrapper.
template <bool Lean>
void BM_Overhead(benchmark::State& state) {
    WrapperWorld wrapped;
    BareWorld<Lean> bare;
    using Clock = std::chrono::steady_clock;
    double wrappedSeconds = 0, bareSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 240; ++i) wrapped.Step();
        auto t1 = Clock::now();
        for (int i = 0; i < 240; ++i) bare.Step();
        auto t2 = Clock::now();
        wrappedSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        steps += 240;
    }
    state.counters["wrapper_us"] = wrappedSeconds / steps * 1e6;
    state.counters["bare_us"] = bareSeconds / steps * 1e6;
    state.counters["overhead_pct"] = (wrappedSeconds / bareSeconds - 1) * 100;
    state.counters["wrapper_steps_per_s"] = steps / wrappedSeconds;
}
BENCHMARK_TEMPLATE(BM_Overhead, true)->Name("BM_Overhead/vs_bare_lean_triggers")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_TEMPLATE(BM_Overhead, false)->Name("BM_Overhead/vs_bare")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
