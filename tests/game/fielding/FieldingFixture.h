#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/delivery/Ball.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/GoalKeeper.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/match/MatchManager.h"
#include "game/data/FieldGeometry.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

namespace fieldtest {

using namespace engine;

// Stands in for the ball's report of entering the keeper's volume.
class KeeperVolumeProbe : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject()->CompareTag("Keeper"))
            if (auto* c = gameObject()->GetComponent<SphereCollider>()) DeliveryEvents::OnCatchBall.Raise(c);
    }
};

// A field with a ground, a striker at his crease and balls on demand, on a virtual clock of 1/64 s
// frames (exact in binary, so reaction-time edges are exact) and 1/240 s physics steps.
class FieldingTest : public ::testing::Test {
protected:
    FieldingTest() : runner(engine, 1.0 / 64) {
        Log::SetConsoleEnabled(false);
        Random::Seed(99);
        Time::fixedDeltaTime = 1.0f / 240.0f;
        PhysicsWorld::Get().SetGravity({0, -9.81f, 0});
        MatchState::ResetStatics();
        MatchState::pickedUP = false;
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {300, 1, 300};
        striker = GameObject::Create("Striker")->AddComponent<BatsmanController>();
        striker->transform().SetPosition({0, 0, FieldGeometry::kStrikerCreaseZ + 0.5f});
        hits = DeliveryEvents::OnHitEvent.Add([this](DeliveryEvents::cricketeventType t, float) {
            events.push_back(t);
        });
        // A finished ball destroys itself; its last record is kept here for the checks after.
        finishedToken = DeliveryEvents::OnBallFinished.Add([this](BallData& d) { finished = d; });
    }
    ~FieldingTest() override {
        DeliveryEvents::OnHitEvent.Remove(hits);
        DeliveryEvents::OnBallFinished.Remove(finishedToken);
        Log::SetConsoleEnabled(true);
    }

    // A ball at `pos` with velocity `v`, as it would be after the given facts of the delivery.
    Ball* MakeBall(Vec3 pos, Vec3 v, bool hitByBat = true, bool bounced = false) {
        GameObject* g = GameObject::Create("Ball");
        g->tag = "Ball";
        g->transform().SetPosition(pos);
        auto* col = g->AddComponent<SphereCollider>();
        col->radius = FieldGeometry::kBallRadius;
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(0.16f);
        rb->SetVelocity(v);
        g->AddComponent<TrailRenderer>();
        g->AddComponent<KeeperVolumeProbe>();
        Ball* b = g->AddComponent<Ball>();
        b->rb = rb;
        b->_balldata.hitbyBat = hitByBat;
        b->_balldata.hitbyGround = bounced;
        Ball::_ball = b;
        lastBall = b;
        finished = BallData{};
        return b;
    }
    // The record of the last ball made: its own while it lives, the one it finished with after.
    BallData& Rec() { return lastBall ? lastBall->_balldata : finished; }
    void DestroyBall() {
        if (lastBall) Destroy(lastBall->gameObject());
    }

    // A lone fielder at `pos` with the throw target at the keeper's end.
    Fielder* MakeFielder(Vec3 pos) {
        if (!target) {
            target = GameObject::Create("Target");
            target->transform().SetPosition({0, 0.5f, FieldGeometry::kStrikerStumpsZ + 0.8f});
        }
        GameObject* g = GameObject::Create("Fielder");
        g->transform().SetPosition(pos);
        GameObject* place = GameObject::Create("Place");
        place->transform().SetPosition(pos);
        GameObject* hand = GameObject::Create("Hand", &g->transform());
        hand->transform().SetLocalPosition({0.3f, 1.25f, 0.25f});
        g->SetActive(false);
        auto* f = g->AddComponent<Fielder>();
        f->_fieldPos = place;
        f->Target = &target->transform();
        f->_ref = &hand->transform();
        g->SetActive(true);
        return f;
    }

    // Runs frames until `done` or the time runs out; returns the seconds taken (or -1).
    template <class Pred>
    double RunUntil(Pred done, double maxSeconds) {
        const double start = Time::time;
        while (Time::time - start < maxSeconds) {
            runner.Step(1);
            if (done()) return Time::time - start;
        }
        return -1;
    }

    LogCapture log;
    Engine engine;
    HeadlessRunner runner;
    BatsmanController* striker = nullptr;
    GameObject* target = nullptr;
    std::vector<DeliveryEvents::cricketeventType> events;
    EventToken hits, finishedToken;
    Ref<Ball> lastBall;
    BallData finished;
};

}  // namespace fieldtest
