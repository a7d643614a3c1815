#include "game/delivery/Ball.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/commentary/Commentator.h"
#include "game/stadium/CrowdManager.h"
#include "game/data/AppController.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/SecondChance.h"

using namespace engine;

namespace {
bool Practice() { return AppController::mode == AppController::kPractice; }
Commentator* Voice() { return Commentator::_instance.Get(); }
} // namespace

void Ball::Awake() {
    _balldata = BallData{};
    // A practice ball ends on its own five seconds after it appears, hit or not.
    if (Practice()) StartRoutine(waitAndFinishBall(5));
}

void Ball::Start() {
    _ball = this;
    rb = gameObject()->GetComponent<Rigidbody>();
    _balldata._noBall = MatchState::NoBall;
    if (_balldata._noBall) _balldata._ScoreToAdd += 1;
}

Ball* Ball::InPlay() {
    Ball* b = _ball.Get();
    if (!b || b->gameObject()->destroying() || b->destroyedScored_) return nullptr;
    return b;
}

Collider* Ball::OwnCollider() const { return gameObject()->GetComponent<SphereCollider>(); }

void Ball::FixedUpdate() {
    if (_balldata.ballFinished) Destroy(gameObject());
}

void Ball::StopRoutines() {
    StopAllRoutines();
    // A finishing wait cut short is no longer running: the next handler may start its own.
    waiting = false;
}

void Ball::StopBall() {
    StopRoutines();
    if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
    if (!rb) return;
    rb->SetVelocity({0, 0, 0});
    rb->SetAngularVelocity({0, 0, 0});
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
}

Routine Ball::waitAndFinishBall(float waitTime) {
    waiting = true;
    co_await WaitForSeconds(waitTime);
    _balldata.ballFinished = true;
    waiting = false;
}

Routine Ball::CallFielders() {
    co_await WaitForSeconds(1);
    // A wide the keeper has not gathered is loose: the fielders go after it and byes can be run.
    if (!_balldata.hitByKeeper) _balldata.hitByPlayer = true;
}

Routine Ball::AdjustBall() {
    co_await WaitForSeconds(1);
    auto* trail = gameObject()->GetComponent<TrailRenderer>();
    if (!trail) co_return;
    trail->SetEnabled(true);
    trail->emitting = true;
    if (TrailRenderer* look = _shashkay.Get()) {
        trail->colorGradient = look->colorGradient;
        trail->startWidth = look->startWidth;
        trail->endWidth = look->endWidth;
        trail->time = look->time;
    }
}

void Ball::Swing() {
    const float max = SwingValue > 0 ? RightMax : LeftMax;
    const float impulse = SwingValue * max / 100.0f * MaxForce;
    if (rb && impulse != 0) rb->AddForce(swingAxis * impulse, ForceMode::Impulse);
}

void Ball::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    const std::string& tag = c.gameObject->tag;
    BallData& d = _balldata;
    const Vec3 here = transform().position();

    if ((tag == "Ground" || tag == "Pitch") && d.hitbyBat) {
        if (d.groundhits == 0) d._groundHitDistance = math::Distance(here, _bathitpos);
        if (!d.hitbyBoundry) {
            d.hitbyGround = true;
            ++d.groundhits;
        }
    }
    if (!d.hitbyBat && tag == "Pitch" && !d.hitByPitch) {
        d.hitByPitch = true;
        Swing();
    }
    if (tag == "Wicket" && !d.hitByWicket) {
        d.hitByWicket = true;
        if (rb) rb->SetUseGravity(true);
        if (c.rigidbody) c.rigidbody->AddForce(knockAxis * stumpKnockImpulse, ForceMode::Impulse);
        if (MatchState::_1stTeamBat && !d._noBall && SecondChance::Offer()) {
            // The second-chance offer decides, and ends the delivery itself.
            return;
        }
        if (!waiting) StartRoutine(waitAndFinishBall(1));
    }
}

void Ball::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    BallData& d = _balldata;

    if (tag == "Bat" && !d.hitbyBat) {
        d.hitbyBat = true;
        _bathitpos = transform().position();
        if (!Practice()) StopRoutines();
        StartRoutine(AdjustBall());
    }
    if (tag == "Wicket" && !d.hitByWicket && rb) rb->SetUseGravity(true);
    if (tag == "Keeper") {
        StopRoutines();
        DeliveryEvents::OnCatchBall.Raise(OwnCollider());
        if (gameObject()->destroying()) return;
    }
    // A ball that was hit, struck the batsman or the stumps, or is a no-ball can never be a wide.
    if (d.hitbyBat || d.hitByPlayer || d._noBall || d.hitByWicket) return;
    if (tag == "wideColliders" && !d._wideball) {
        d._wideball = true;
        d._ScoreToAdd += 1;
        StartRoutine(CallFielders());
    }
    if (tag == "wideOnCondition" && !d._wideball && !d.IsOffSide) {
        d._wideball = true;
        d._ScoreToAdd += 1;
    }
}

void Ball::OnTriggerExit(Collider& other) {
    BallData& d = _balldata;
    if (other.gameObject()->tag != "Boundry" || d.hitbyBoundry) return;
    // Leaving the field because the ball itself is going away, or is stopped or held (a ball
    // that cannot move by itself cannot cross the rope), is not a boundary.
    if (gameObject()->destroying() || SceneManager::IsUnloading()) return;
    if (rb && rb->isKinematic()) return;
    d.hitbyBoundry = true;
    const bool six = d.hitbyBat && !d.hitbyGround;
    Log::Info(fmt::format("Ball: over the boundary ({}) for {}", other.gameObject()->name, six ? "six" : "four"));
    if (six) {
        d._ScoreToAdd += 6;
        if (auto* v = Voice()) v->SaySix();
    } else {
        d._ScoreToAdd += 4;
        if (auto* v = Voice()) v->SayFour();
    }
    if (!waiting) {
        CrowdManager::onHitBoundary = true;
        StartRoutine(waitAndFinishBall(1));
    }
}

void Ball::OnDestroy() {
    StopRoutines();
    if (destroyedScored_) return;
    destroyedScored_ = true;
    // A delivery abandoned by leaving the scene (home, restart) is not a delivery: scoring it
    // here would write career records and raise events into a scene that is half gone.
    if (SceneManager::IsUnloading()) return;
    if (Practice()) {
        DeliveryEvents::OnPracticeBallFinished.Raise(_balldata);
        return;
    }
    DeliveryEvents::Onballfinished(&_balldata);
    DeliveryEvents::AddScore(_balldata._ScoreToAdd, _balldata._groundHitDistance);
    CheckBallScore();
}

void Ball::CheckBallScore() {
    BallData& d = _balldata;
    Commentator* v = Voice();
    if (!d.hitbyBoundry && !d.ballcaught) d._ScoreToAdd += d.runningScore;

    if (d._noBall) {
        if (v) {
            if (d.runOut) v->SayrunOut();
            else if (!d.hitbyBoundry) v->NoBall();
        }
        DeliveryEvents::NoBall();
        DeliveryEvents::NotOut();
    } else if (d.hitByWicket) {
        DeliveryEvents::Out();
        if (v) v->SayBowled();
    } else if (d.ballcaught) {
        DeliveryEvents::Out();
        if (v) v->SayCatch();
    } else if (d.LegBeforeWicket) {
        DeliveryEvents::Out();
        if (v) v->SayLBW();
    } else if (d._wideball && !d.hitbyBat) {
        if (v) v->WideBall();
        DeliveryEvents::WideBall();
    } else if (d.runOut) {
        if (v) v->SayrunOut();
    } else if (d.hitbyBoundry) {
        // Announced and raised when it crossed the rope.
    } else if (d._ScoreToAdd <= 0) {
        if (v) v->BallMiss();
    } else {
        if (d._ScoreToAdd <= 3 && v) v->SayRun();
        Log::Info("Single Double");
    }
}
