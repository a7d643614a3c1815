#include "game/fielding/GoalKeeper.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/delivery/Ball.h"
#include "game/fielding/StrikerView.h"
#include "game/events/DeliveryEvents.h"

using engine::Vec3;

void GoalKeeper::OnEnable() {
    catch_ = DeliveryEvents::OnCatchBall.Add(this, [this](engine::Collider* c) { OnTriggered(c); });
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { ResetPos(); });
    hit_ = DeliveryEvents::OnHitEvent.Add(this,
        [this](DeliveryEvents::cricketeventType t, float d) { Celeberate(t, d); });
}

void GoalKeeper::OnDisable() {
    DeliveryEvents::OnCatchBall.Remove(catch_);
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnHitEvent.Remove(hit_);
}

void GoalKeeper::ResetPos() {
    if (_keeperPosition && _stumpingPosition) {
        Vec3 stand = _keeperPosition->position();
        stand.z += StrikerView::LeftHanded() ? settings.handedShift : -settings.handedShift;
        const Vec3 here = transform().position();
        const Vec3 toStand = stand - here;
        const float len = glm::length(toStand);
        const Vec3 from = len <= 1 ? stand : here + toStand / len;
        // Face the stumps as seen from the standing point, ignoring height.
        Vec3 dir = _stumpingPosition->position() - from;
        dir.y = 0;
        if (glm::length(dir) > 1e-5f) transform().SetRotation(engine::math::LookRotation(glm::normalize(dir)));
    }
    if (_keeperPosition) transform().SetPosition(_keeperPosition->position());
    reached = false;
    Trigger("newball");
}

void GoalKeeper::CatchBall(const std::string& Id) {
    if (catching) return;
    // Only the centre zone takes a throw from the field.
    if (Ball::_ball && Ball::_ball->_balldata.throwBall && Id != "center") return;
    StartRoutine(TryToCatchBall(Id));
}

engine::Routine GoalKeeper::TryToCatchBall(std::string Id) {
    catching = true;
    Trigger(Id);
    if (_coll) _coll->SetEnabled(true);
    float open = 0;
    while (open < settings.reachTime) {
        co_await engine::NextFrame();
        open += engine::Time::deltaTime;
    }
    if (_coll) _coll->SetEnabled(false);
    catching = false;
}

void GoalKeeper::OnTriggered(engine::Collider*) {
    if (!Ball::_ball) return;
    Ball* ball = Ball::_ball.Get();
    BallData& rec = ball->_balldata;
    rec.hitByKeeper = true;
    rec.pickedUp = true;
    if (auto* trail = ball->gameObject()->GetComponent<engine::TrailRenderer>()) trail->time = 0;
    if (_handRef) {
        ball->transform().SetParent(_handRef, false);
        ball->transform().SetLocalPosition({0, 0, 0});
        ball->transform().SetLocalRotation({1, 0, 0, 0});
    }
    if (auto* rb = ball->gameObject()->GetComponent<engine::Rigidbody>()) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
        rb->SetUseGravity(false);
        // Held in the glove: the body follows the hand rather than falling away from it.
        rb->SetIsKinematic(true);
    }
    for (auto* c : ball->gameObject()->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);

    if (!rec.hitbyBat) {
        rec.ballFinished = true;
        DeliveryEvents::Miss();
    } else if (StrikerView::Present() && StrikerView::Running()) {
        // Gathered with the striker running, thrown in or taken straight from the bat: the keeper
        // goes for the run-out at once rather than leave the delivery to its time-out.
        StartRoutine(RunOut());
    } else {
        rec.ballFinished = true;
        DeliveryEvents::Miss();
    }
}

engine::Routine GoalKeeper::RunOut() {
    co_await engine::EndOfFrame();
    Trigger("runout");
    co_await engine::WaitForSeconds(settings.runOutBreakWait);
    const Vec3 push = transform().forward() * settings.stumpImpulse;
    for (auto* w : _wickets) {
        if (!w) continue;
        if (auto* rb = w->GetComponent<engine::Rigidbody>()) {
            rb->SetIsKinematic(false);
            rb->AddForce(push, engine::ForceMode::Impulse);
        }
    }
    if (StrikerView::Present()) {
        if (StrikerView::Running()) {
            if (Ball::_ball) Ball::_ball->_balldata.runOut = true;
            DeliveryEvents::RunOut(1);
        } else {
            DeliveryEvents::RunOut(0);
        }
    }
    if (Ball::_ball) Ball::_ball->_balldata.ballFinished = true;
}

bool GoalKeeper::BallGotPast() const {
    const Ball* ball = Ball::_ball.Get();
    if (!ball || !_keeperPosition) return false;
    const BallData& b = ball->_balldata;
    if (b.hitbyBat || b.hitByPlayer || b.pickedUp || b.hitByKeeper || b.hitByWicket || b.LegBeforeWicket ||
        b.ballFinished)
        return false;
    // The keeper stands on the striker's side of the field, looking down the pitch: behind him is
    // farther from the bowler's end than he is.
    const float behind = (ball->transform().position().z - _keeperPosition->position().z) *
                         (_keeperPosition->position().z >= 0 ? 1.0f : -1.0f);
    return behind > settings.pastKeeperBehind;
}

bool GoalKeeper::LooseThrowBeside() const {
    const Ball* ball = Ball::_ball.Get();
    if (!ball) return false;
    const BallData& b = ball->_balldata;
    if (!b.throwBall || b.hitByKeeper || b.ballFinished) return false;
    Vec3 apart = ball->transform().position() - transform().position();
    apart.y = 0;
    if (glm::length(apart) > settings.looseThrowReach) return false;
    if (ball->transform().position().y > settings.looseThrowHeight) return false;
    const auto* rb = ball->gameObject()->GetComponent<engine::Rigidbody>();
    return !rb || glm::length(rb->velocity()) <= settings.looseThrowSpeed;
}

void GoalKeeper::Update() {
    Ball* ball = Ball::_ball.Get();
    if (!ball) return;
    BallData& b = ball->_balldata;
    if (BallGotPast()) {
        // Nobody else would go for it and the delivery would only end at its time-out.
        engine::Log::Info("the ball got past the keeper; the fielders fetch it");
        b.hitByPlayer = true;
    }
    if (LooseThrowBeside()) {
        // The fielders leave a thrown ball to him alone: one left lying beside him would only end
        // at the time-out.
        OnTriggered(nullptr);
        return;
    }
    // A throw comes in whenever the fielders have the ball, not only after a stroke: he takes it at
    // the stumps, where it is aimed, rather than from his standing place well behind them.
    if ((b.hitbyBat || b.hitByPlayer) && !goingtostumps && !reached) StartRoutine(GotoStumps());
}

engine::Routine GoalKeeper::GotoStumps() {
    goingtostumps = true;
    co_await engine::WaitForSeconds(settings.runDelay);
    if (_stumpingPosition) {
        transform().FaceTowardsYaw(_stumpingPosition->position());
        if (_anim) _anim->SetBool("Run", true);
        while (glm::length(transform().position() - _stumpingPosition->position()) > settings.arriveDistance) {
            transform().MoveTowards(_stumpingPosition->position(), settings.runSpeed * engine::Time::deltaTime);
            co_await engine::EndOfFrame();
        }
    }
    if (_anim) _anim->SetBool("Run", false);
    if (Ball::_ball) transform().FaceTowardsYaw(Ball::_ball->transform().position());
    co_await engine::WaitForSeconds(settings.settleWait);
    goingtostumps = false;
    reached = true;
}

void GoalKeeper::Celeberate(DeliveryEvents::cricketeventType _ctype, float) {
    if (_ctype == DeliveryEvents::cricketeventType::Out) Trigger("celeberate");
}

void GoalKeeper::Trigger(const std::string& name) {
    if (_anim) _anim->SetTrigger(name);
}
