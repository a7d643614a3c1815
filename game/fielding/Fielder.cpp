/*
 * Runs a fielder as a state machine stepped by Update. Idle leads to Chase and Chase to Pick;
 * PickupBall then returns to Idle, which sees the held ball and moves on to Throw. The pick-up and
 * the throw are routines spanning many frames, so picking and throwing keep Update from starting
 * them twice. Fielders coordinate through MatchState::pickedUP and the ball's record, and ResetPos
 * clears the per-delivery state on each new ball.
 */
#include "game/fielding/Fielder.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/delivery/Ball.h"
#include "game/fielding/StrikerView.h"
#include "game/events/SecondChance.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using engine::Vec3;

namespace {
BallData* Record() { return Ball::_ball ? &Ball::_ball->_balldata : nullptr; }
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

// The token is kept so that OnDisable can remove the handler, which captures this. A disabled
// fielder misses new balls, so enabling resets him directly.
void Fielder::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { ResetPos(); });
    ResetPos();
}

void Fielder::OnDisable() { DeliveryEvents::OnNewBall.Remove(newBall_); }

// The place is taken up first, because the range comes from the distance between it and Target.
// With the default settings 30 m gives range 30, stop distance 3 and speed 6, while 70 m is held
// to range 50, stop distance 4 and speed 10. topSpeed is applied last, so it can go below
// minSpeed.
void Fielder::ResetPos() {
    const Settings& s = settings;
    if (_fieldPos) transform().SetPosition(_fieldPos->transform().position());
    myState = State::Idle;
    const float d = Target ? glm::length(transform().position() - Target->position()) : s.minRange;
    Range = std::clamp(d, s.minRange, s.maxRange);
    StopDistance = std::clamp(Range / s.stopDivisor, s.minStop, s.maxStop);
    Speed = std::min(std::clamp(Range / s.speedDivisor, s.minSpeed, s.maxSpeed), topSpeed);
    if (_debugSphere) _debugSphere->transform().SetLocalScale({Range, 1, Range});
    // Shared by all fielders, so any one fielder's reset clears it for the rest.
    MatchState::pickedUP = false;
    throwing = false;
    picking = false;
    caught = false;
    wait = 0;
    releaseStarted_ = false;
}

bool Fielder::BallLiveForFielding() {
    const BallData* b = Record();
    return b && (b->hitbyBat || b->hitByPlayer) && !MatchState::pickedUP && !b->throwBall;
}

void Fielder::Update() {
    if (Ball::_ball) Distance = glm::length(transform().position() - Ball::_ball->transform().position());
    switch (myState) {
        case State::Idle: Idle(); break;
        case State::Chase:
            if (picking || MatchState::pickedUP) myState = State::Idle;
            else Chase();
            break;
        case State::Pick:
            if (!picking && !MatchState::pickedUP) StartRoutine(PickupBall());
            break;
        case State::Throw:
            if (!throwing && !picking && _myball) StartRoutine(ThrowBall());
            break;
        case State::Celebrate: Celeberate(); break;
    }
}

void Fielder::Idle() {
    if (!throwing) FaceHorizontally(StrikerView::StancePoint());
    SetRun(false);
    const BallData* b = Record();
    // PickupBall leaves the state at Idle once its hold is over; this step turns the held ball
    // into a throw.
    if (_myball && MatchState::pickedUP && !throwing && !(b && b->throwBall)) myState = State::Throw;
    // throwing stays set until ResetPos, so a fielder who has thrown does not chase again on the
    // same delivery.
    if (!Ball::_ball || throwing) return;
    const float flat = glm::length(Flat(Ball::_ball->transform().position() - transform().position()));
    if (flat < Range && BallLiveForFielding() && !picking) {
        wait += engine::Time::deltaTime;
        if (wait > Fielderwait) myState = State::Chase;
    } else {
        // The wait must be unbroken: one frame out of range, or with the ball no longer live,
        // starts it again.
        wait = 0;
    }
}

void Fielder::Chase() {
    const BallData* b = Record();
    if (!b || b->hitbyBoundry) {
        myState = State::Idle;
        return;
    }
    const float distanceAtFrameStart = Distance;
    SetRun(true);
    const Vec3 ballPos = Ball::_ball->transform().position();
    FaceHorizontally(ballPos);
    transform().MoveTowards({ballPos.x, transform().position().y, ballPos.z}, Speed * engine::Time::deltaTime);
    // Distance includes height, unlike the flat range test in Idle, so a high ball draws a fielder
    // under it but is not picked early: with a stop distance of 3, a ball 5 m above him has to
    // drop first.
    if (distanceAtFrameStart < StopDistance && !MatchState::pickedUP && !b->LegBeforeWicket) myState = State::Pick;
}

engine::Routine Fielder::PickupBall() {
    const Settings& s = settings;
    // The pick was decided in an earlier frame, so the record is checked again before the ball is
    // claimed.
    if (BallData* b = Record(); b && (b->pickedUp || b->hitbyBoundry || b->LegBeforeWicket || b->hitByWicket)) {
        myState = State::Idle;
        co_return;
    }
    if (!Ball::_ball) {
        myState = State::Idle;
        co_return;
    }
    _myball = Ball::_ball.Get();
    Ball* ball = _myball.Get();
    BallData& rec = ball->_balldata;
    MatchState::pickedUP = true;
    engine::Log::Info("Picking");
    if (auto* trail = ball->gameObject()->GetComponent<engine::TrailRenderer>()) trail->time = 0;
    rec.pickedUp = true;
    picking = true;
    // Only a ball off the bat that has not bounced is a catch; one off the body alone is an
    // ordinary pick-up.
    if (rec.hitbyBat && !rec.hitbyGround) {
        caught = true;
        Trigger("Catch");
    } else {
        caught = false;
        Trigger(ball->transform().position().y < s.highPickHeight ? "PickUp" : "HighPick");
    }
    ball->StopBall();
    if (_ref) {
        ball->transform().SetPosition(_ref->position());
        ball->transform().SetParent(_ref, true);
    }
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(s.pickHold);
    if (_myball && caught) {
        Ball* held = _myball.Get();
        held->_balldata.ballcaught = true;
        // Offer() may start the offer, so it comes last and runs only when the player's side bats
        // and the ball is not a no-ball. If it returns false, the ball is finished here.
        if (MatchState::_1stTeamBat && !held->_balldata._noBall && SecondChance::Offer()) {
            // The offer decides; the ball stays in play until it does.
        } else {
            held->_balldata.ballFinished = true;
            engine::Destroy(held->gameObject(), s.caughtBallLife);
        }
    }
    picking = false;
    myState = State::Idle;
}

engine::Routine Fielder::ThrowBall() {
    const Settings& s = settings;
    engine::Log::Info("Throw");
    throwing = true;
    co_await engine::WaitForSeconds(s.windUp);
    if (Target) FaceHorizontally(Target->position());
    if (_myball && !_myball->_balldata.throwBall) {
        const float toTarget = Target ? glm::length(transform().position() - Target->position()) : 0;
        Trigger(toTarget > s.overarmDistance ? "Throw" : "underThrow");
    }
    co_await engine::WaitForSeconds(s.throwAnimWait);
    // The release normally comes from the throw animation's event. A fielder without an animator,
    // or whose animation never reached its release, lets go here rather than keep the ball for
    // ever (the delivery would otherwise only end at its time-out).
    if (_myball && !_myball->_balldata.throwBall && !releaseStarted_) StartRoutine(OnBallThrow());
    // Holds the Throw state until OnBallThrow marks the throw or the ball is gone.
    for (;;) {
        if (!_myball || _myball->_balldata.throwBall) break;
        co_await engine::NextFixedStep();
    }
    myState = State::Idle;
}

engine::Routine Fielder::OnBallThrow() {
    const Settings& s = settings;
    if (releaseStarted_) co_return;  // one release per delivery, whoever asks for it
    if (!_myball || _myball->_balldata.hitbyBoundry) co_return;
    // Set before the first wait, so a second request arriving while this routine is suspended is
    // refused.
    releaseStarted_ = true;
    engine::Log::Info("Throwing");
    Ball* ball = _myball.Get();
    ballRigidbody = ball->gameObject()->GetComponent<engine::Rigidbody>();
    if (auto* trail = ball->gameObject()->GetComponent<engine::TrailRenderer>()) {
        trail->time = s.throwTrailTime;
        trail->startWidth = s.throwTrailWidth;
    }
    ball->transform().SetParent(nullptr, true);
    if (_ref) ball->transform().SetPosition(_ref->position());
    if (ballRigidbody) {
        ballRigidbody->SetIsKinematic(false);
        ballRigidbody->SetUseGravity(true);
        // The flight is worked out without air drag: a stroke's drag left on the ball would drop
        // every throw short of the keeper.
        ballRigidbody->SetDrag(0);
        ballRigidbody->SetVelocity({0, 0, 0});
        ballRigidbody->SetAngularVelocity({0, 0, 0});
    }
    const Vec3 target = Target ? Target->position() : Vec3{0, 0, 0};
    targetX = glm::length(target - ball->transform().position());
    _time = FlightTime(targetX, s);
    if (!ball->_balldata.throwBall) {
        Vec3 away = Flat(ball->transform().position() - target);
        const float len = glm::length(away);
        away = len < 0.00001f ? Vec3{0, 0, 0} : away / len;
        ball->transform().SetRotation(engine::math::LookRotation({away.x, 1, away.z}, engine::math::Up()));
        const Vec3 v = CalculateVelocty(target + Vec3{0, s.throwAim, 0}, ball->transform().position(), _time,
                                        engine::Physics::gravity());
        co_await engine::NextFixedStep();
        // The ball may go during the wait, and ballRigidbody is a raw pointer to its body.
        if (!_myball) co_return;
        if (ballRigidbody) {
            ballRigidbody->SetUseGravity(true);
            ballRigidbody->SetVelocity(v);
        }
    }
    co_await engine::WaitForSeconds(s.thrownFlagDelay);
    if (_myball) _myball->_balldata.throwBall = true;
}

void Fielder::Celeberate() {
    if (auto* rb = gameObject()->GetComponent<engine::Rigidbody>()) rb->SetVelocity({0, 0, 0});
    Trigger("dead");
}

float Fielder::FlightTime(float distance, const Settings& s) {
    const float u1 = engine::Random::Range(0.0f, s.flightJitter);
    const float lo = std::min(s.flightSpeedLow, distance + 1), hi = std::max(s.flightSpeedLow, distance + 1);
    const float u2 = engine::Random::Range(lo, hi);
    return s.minFlight + u1 + distance / u2;
}

// Horizontal speed is distance over time; the vertical part adds half of gravity times the time to
// offset the fall. For 30 m on the level in 1.5 s at 9.81, that is 20 m/s along and about 7.36 m/s
// up. time must be above zero.
Vec3 Fielder::CalculateVelocty(const Vec3& target, const Vec3& origin, float time, const Vec3& g) {
    const Vec3 h{target.x - origin.x, 0, target.z - origin.z};
    const float L = glm::length(h);
    const Vec3 dir = L <= 0.00001f ? Vec3{0, 0, 0} : h / L;
    return {dir.x * L / time, (target.y - origin.y) / time + 0.5f * std::fabs(g.y) * time, dir.z * L / time};
}

void Fielder::FaceHorizontally(const Vec3& point) { transform().FaceTowardsYaw(point); }

void Fielder::Trigger(const char* name) {
    if (_anim) _anim->SetTrigger(name);
}

void Fielder::SetRun(bool on) {
    if (_anim) _anim->SetBool("Run", on);
}

// A routine stopped halfway can leave picking or throwing set; ResetPos clears them when he is
// enabled again.
void Fielder::StopFielding() {
    StopAllRoutines();
    SetEnabled(false);
}

void Fielder::StartFielding(float range) {
    if (!enabled()) SetEnabled(true);
    // Assigned after enabling, because OnEnable runs ResetPos, which sets Range itself.
    // StopDistance and Speed keep the values from that reset, and the next new ball replaces this
    // range.
    Range = range;
}

void Fielder::AddToBowler(engine::GameObject& bowlerRig) { bowlerRig.AddComponent<Fielder>()->SetEnabled(false); }
