/*
 * Takes a bowler through one delivery, from reading the player's figures to launching the ball and
 * reacting to the result. Run-up, release, walk back and appeal are separate routines, and busy,
 * walkingBack and appealing each keep a second copy of their routine from starting. The run-up
 * clears _bowlerReady, and CheckBowler sets it again on enabling or on the next OnNewBall. The
 * launch happens only through DOThrowBall, not when the run-up timer ends.
 */
#include "game/delivery/Bowler.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlerInstantiate.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/SecondChance.h"

using namespace engine;
using Kind = DeliveryEvents::cricketeventType;

void Bowler::OnEnable() {
    _bowlerReady = true;
    CheckBowler();
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { CheckBowler(); });
    hit_ = DeliveryEvents::OnHitEvent.Add(this, [this](Kind k, float) { show(static_cast<int>(k)); });
    BowlingUiManager::canBall = true;
}

void Bowler::OnDisable() {
    _bowlerReady = false;
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnHitEvent.Remove(hit_);
    BowlingUiManager::canBall = false;
}

// Without a rig or player stats, the style, pace and swing from the previous call stay in use.
void Bowler::CheckBowler() {
    _bowlerReady = true;
    auto* rig = gameObject()->GetComponent<CharacterStats>();
    if (rig && rig->_playerStats) {
        _mBolwertype = rig->_playerStats->_mBolwertype;
        maxF = static_cast<float>(rig->_playerStats->bowlingForce);
        RightSwing = rig->_playerStats->RightSwing;
        LeftSwing = rig->_playerStats->LeftSwing;
    }
    // A style outside 0 to 7 returns early, leaving the model's mirroring and controller untouched
    // and skipping changeBack.
    const int type = static_cast<int>(_mBolwertype);
    if (type < 0 || type > 7) return;
    if (Animator* a = _anim.Get()) {
        Transform& model = a->gameObject()->transform();
        Vec3 s = model.localScale();
        // Taking the absolute value first makes repeated calls safe to mirror: a left-armer stays
        // at negative x instead of flipping back on every new ball.
        s.x = std::abs(s.x) * (IsLeftArm(_mBolwertype) ? -1.0f : 1.0f);
        model.SetLocalScale(s);
        const auto& set = IsSpin(_mBolwertype) ? _spin : _fast;
        if (set) a->SetController(set);
    }
    if (rig) rig->changeBack();
}

void Bowler::ThrowBall() {
    if (!busy) StartRoutine(TryToThrowBall());
}

Routine Bowler::TryToThrowBall() {
    busy = true;
    _bowlerReady = false;
    if (Animator* a = _anim.Get()) a->SetTrigger("bowl");
    float t = 0;
    // Counts frame time rather than watching the animation, so busy holds off another ThrowBall
    // for at least runUpSeconds.
    while (t < runUpSeconds) {
        co_await NextFrame();
        t += Time::deltaTime;
    }
    busy = false;
}

void Bowler::DOThrowBall() { StartRoutine(DoThrowBall()); }

Routine Bowler::DoThrowBall() {
    throwing = true;
    co_await EndOfFrame();
    // The ball is launched before OnThrowBall is raised, so listeners run after the launch; the
    // hand's fake ball is hidden last.
    ReleaseBall();
    DeliveryEvents::OnThrowBall.Raise();
    if (GameObject* f = _fakeBall.Get()) f->SetActive(false);
    co_await WaitForSeconds(0.2f);
    throwing = false;
}

const Bowler::PaceTuning& Bowler::Pace() const {
    using T = PlayerStats::BowlerType;
    switch (_mBolwertype) {
    case T::RF:
    case T::LF: return fastPace;
    case T::RMF:
    case T::LMF: return mediumPace;
    // Every style not listed above, not just the spin ones by name, uses the spin tuning.
    default: return spinPace;
    }
}

float Bowler::ReleaseForceAt(float fill) const {
    // With maxF 350 the headroom is 5, so default tuning gives 5 * 0.67 / 0.67 + 20 = 25 at fill
    // 0.67, and about 27.5 at fill 1. At maxF 250 the bar adds nothing.
    const float headroom = (maxF - 250.0f) * 10.0f / 200.0f;
    const PaceTuning& p = Pace();
    return headroom * p.headroomScale * fill / 0.67f + p.releaseFloor;
}

void Bowler::ReleaseBall() {
    MaxBowlerSpeed = (maxF - 250.0f) * 10.0f / 200.0f;
    const BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
    releaseForce = ReleaseForceAt(ui ? ui->_crntSpeedSliderVal : 0.0f);
    BowlerInstantiate* launcher = My_BowlerInstantiater.Get();
    if (!launcher) return;
    Vec3 hand = launcher->transform().localPosition();
    if (GameObject* conv = HandRefConverter.Get()) {
        // Moving the converter to the hand's world position and reading back its local position
        // expresses the hand in the converter's parent space. Without a converter, the launcher's
        // own local position is used.
        if (GameObject* h = HandRef.Get()) conv->transform().SetPosition(h->transform().position());
        hand = conv->transform().localPosition();
    }
    launcher->ReleaseBall(releaseForce, hand, LeftSwing, RightSwing);
}

void Bowler::walkBack() {
    if (!walkingBack) StartRoutine(WalkBack());
}

Routine Bowler::WalkBack() {
    if (Animator* a = _anim.Get()) a->SetTrigger("WalkBack");
    walkingBack = true;
    co_await WaitForSeconds(Random::Range(walkBackMin, walkBackMax));
    walkingBack = false;
}

void Bowler::FixedUpdate() {
    Ball* b = Ball::InPlay();
    // The leg-before flag stays set across physics steps, so appealing is what limits this to one
    // appeal.
    if (b && b->_balldata.LegBeforeWicket && !appealing) StartRoutine(Apeeal());
}

Routine Bowler::Apeeal() {
    appealing = true;
    if (Animator* a = _anim.Get()) a->SetTrigger("appeal");
    co_await WaitForSeconds(appealSeconds);
    // The ball is looked up again because it may have gone during the wait.
    if (Ball* b = Ball::InPlay()) {
        // The second-chance offer, when there is one, ends the delivery itself.
        if (!MatchState::_1stTeamBat || b->_balldata._noBall || !SecondChance::Offer())
            b->_balldata.ballFinished = true;
    }
    // Keeps appealing set for five more seconds, so a ball still carrying the flag does not
    // restart the appeal.
    co_await WaitForSeconds(5);
    appealing = false;
}

void Bowler::show(int cricketEvent) {
    Animator* a = _anim.Get();
    if (!a) return;
    switch (static_cast<Kind>(cricketEvent)) {
    case Kind::Out:
        // The integer is set before the trigger so that it is already in place when the animator
        // acts on the trigger.
        a->SetInteger("C", Random::Range(1, 8));
        a->SetTrigger("Celeberate");
        break;
    case Kind::Six:
    case Kind::Four:
    case Kind::NotOut:
    case Kind::NoBall:
    case Kind::WideBall: a->SetTrigger("Dissapointment"); break;
    default: break;
    }
}

const engine::Transform* Bowler::AnimatedModel() const { return _anim ? &_anim->transform() : nullptr; }
