/*
 * Places a batsman at his end, swings his bat, steps him across the crease and runs him between
 * the wickets, each timed action being a routine guarded by a flag. A new ball or a change of side
 * leads to ResetBatsman, which stops those routines and puts him back at the end _myside names.
 * _runningSide follows him through the runs of one delivery and returns to _myside at the reset,
 * so runs alone do not change his end for the next ball. The shared onField_ list lets RunOutAt
 * ask the enabled batsmen who is short of an end.
 */
#include "game/batting/BatsmanController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/batting/BatController.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/events/DeliveryEvents.h"

using engine::Vec3;

namespace {
BatsmanController::BatsmanSide Other(BatsmanController::BatsmanSide s) {
    using S = BatsmanController::BatsmanSide;
    return s == S::Striker ? S::NonStriker : S::Striker;
}
} // namespace

void BatsmanController::OnEnable() {
    StopAllRoutines();
    // Stopped routines leave nothing behind: a step or a run cut short must not lock the next.
    hitting = moving = running = false;
    SetBatOn(false);
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { ResetBatsman(); });
    sideChanged_ = DeliveryEvents::OnSideChanged.Add(this, [this] { ResetBatsman(); });
    onField_.push_back(this);
    ResetBatsman();
}

void BatsmanController::OnDisable() {
    StopAllRoutines();
    hitting = moving = running = false;
    SetBatOn(false);
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnSideChanged.Remove(sideChanged_);
    // Entries whose batsman no longer exists are dropped along with his own.
    std::erase_if(onField_, [this](const engine::Ref<BatsmanController>& r) { return !r || r.Get() == this; });
}

engine::GameObject* BatsmanController::Model() const {
    if (_model) return _model.Get();
    return _anim ? _anim->gameObject() : nullptr;
}

void BatsmanController::SetAnimator(const std::shared_ptr<const engine::AnimatorController>& controller) {
    if (_anim && controller) _anim->SetController(controller);
}

void BatsmanController::SetBatOn(bool on) {
    if (!_bat) return;
    if (engine::Collider* c = _bat->TriggerCollider()) c->SetEnabled(on);
}

void BatsmanController::ChangeStrike() {
    changeStrike = true;
    if (gameObject()->activeInHierarchy()) {
        StartRoutine(changestrikenow());
        return;
    }
    // Off the field (a new batsman walking in, a celebration): nothing to wait for, the end
    // changes at once and he is placed when he is shown again.
    changeStrike = false;
    _myside = Other(_myside);
    _runningSide = _myside;
}

engine::Routine BatsmanController::changestrikenow() {
    while (running) co_await engine::EndOfFrame();
    // The first routine to resume takes the flag down, so two requests made during one run swap
    // the ends once.
    if (changeStrike) {
        changeStrike = false;
        _myside = Other(_myside);
        _runningSide = _myside;
    }
    // This stops the step, run and swing routines but not the one calling it.
    ResetBatsman();
}

void BatsmanController::ResetBatsman() {
    // Read at every reset, so a change of player data brings the right stance; without data the
    // last type stands.
    if (auto* stats = gameObject()->GetComponent<CharacterStats>(); stats && stats->_playerStats)
        _batsmantype = stats->_playerStats->_batsmantype;
    // A step or a run still under way belongs to the last delivery: it must not carry the
    // batsman off his new mark or count a run into the next ball.
    StopRoutine(moveRoutine_);
    StopRoutine(runRoutine_);
    // The routines clear these flags only on reaching their end, so after a stop they are cleared
    // by hand, or the next step, run or shot would be refused.
    moving = false;
    running = false;
    hitting = false;
    StopRoutine(swingRoutine_);
    // A swing cut short never reaches its own switch-off, which would leave the bat's collider
    // live.
    SetBatOn(false);
    if (_bat) _bat->RestoreSize();
    _runningSide = _myside;
    if (_anim) _anim->SetBool("run", false);
    if (_anim) _anim->SetBool("move", false);

    engine::GameObject* model = Model();
    // Sets the sign from the absolute value, so repeated resets do not flip him back: a
    // left-hander's x of -1 stays -1.
    auto mirror = [&](bool mirrored) {
        if (!model) return;
        Vec3 s = model->transform().localScale();
        s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
        model->transform().SetLocalScale(s);
    };

    if (_myside == BatsmanSide::NonStriker) {
        if (_OffsideChecker) _OffsideChecker->SetActive(false);
        mirror(false);
        if (BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get()) {
            const bool rtw = ui->_bowlingside == BowlingUiManager::bowlingSide::RTW;
            // The side chosen here is the lane RunTarget sends him down: with RTW he stands at
            // _nonStrikerL and runs to _strikerL, while the striker heads for _nonStrikerR.
            engine::GameObject* point = rtw ? _nonStrikerL.Get() : _nonStrikerR.Get();
            if (point) {
                transform().SetPosition(point->transform().position());
                transform().SetLocalRotation(point->transform().localRotation());
            }
            if (_anim) _anim->SetBool("right", !rtw);
            SetAnimator(_runner);
        }
    } else {
        if (_OffsideChecker) _OffsideChecker->SetActive(true);
        // The non-striker's branch leaves _striker alone, so with one batsman at each end the
        // order of their resets does not matter.
        _striker = this;
        const bool right = _batsmantype != PlayerStats::BatsmanType::Left;
        SetAnimator(right ? RightBatsmanAnim : leftBatsmanAnim);
        mirror(!right);
        if (model) model->transform().SetLocalEulerAngles({0, right ? -settings.stanceYaw : settings.stanceYaw, 0});
        if (_strikerPosition) {
            const Vec3 base = _strikerPosition->transform().position();
            // With the default offset a right-hander stands at x + 0.35 and a left-hander at x -
            // 0.35.
            transform().SetPosition(right ? base + offset : base - offset);
            transform().SetRotation(_strikerPosition->transform().rotation());
        }
        if (engine::GameObject* pads = _pads.Get())
            pads->transform().SetLocalPosition(right ? padsOffset : Vec3(-padsOffset.x, padsOffset.y, padsOffset.z));
    }
    if (_anim) _anim->SetBool("ready", true);
}

void BatsmanController::PlayShot() {
    if (hitting) return;
    // Set before the routine starts, so the shot index is in place when "Hit" fires.
    if (_anim && _bat) _anim->SetInteger("shot", _bat->currentShotIndex());
    swingRoutine_ = StartRoutine(HittBall());
}

engine::Routine BatsmanController::HittBall() {
    hitting = true;
    if (_anim) {
        _anim->SetInteger("shot_type", BattingUiManager::shotType);
        _anim->SetTrigger("Hit");
    }
    SetBatOn(true);
    co_await engine::WaitForSeconds(settings.swingWindUp);
    co_await engine::WaitForSeconds(settings.swingHold);
    co_await engine::WaitForSeconds(settings.swingFollowThrough);
    SetBatOn(false);
    // After a miss he stays "ready"; after a hit the next reset raises it again.
    if (Ball* ball = Ball::_ball.Get(); ball && ball->_balldata.hitbyBat && _anim) _anim->SetBool("ready", false);
    hitting = false;
}

void BatsmanController::MoveLeft() {
    if (moving) return;
    moveRoutine_ = StartRoutine(move(transform().position() - Vec3(settings.moveStep, 0, 0)));
}

void BatsmanController::MoveRight() {
    if (moving) return;
    moveRoutine_ = StartRoutine(move(transform().position() + Vec3(settings.moveStep, 0, 0)));
}

// The target is fixed when the step begins: from x 0.35 a step right ends near 0.60, about three
// frames at 60 per second.
engine::Routine BatsmanController::move(Vec3 target) {
    moving = true;
    if (_anim) _anim->SetBool("move", true);
    // Each frame moves by that frame's own time: a frozen frame moves nothing and the step
    // finishes once the game runs again, at the same speed whatever the frame rate.
    while (engine::math::Distance(transform().position(), target) > settings.moveArrive) {
        co_await engine::EndOfFrame();
        transform().MoveTowards(target, settings.moveSpeed * engine::Time::deltaTime);
    }
    if (_anim) _anim->SetBool("move", false);
    moving = false;
}

bool BatsmanController::RunTarget(Vec3& target) const {
    BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
    if (!ui) return false;
    const bool rtw = ui->_bowlingside == BowlingUiManager::bowlingSide::RTW;
    engine::GameObject* point = _runningSide == BatsmanSide::NonStriker ? (rtw ? _strikerL.Get() : _strikerR.Get())
                                                                        : (rtw ? _nonStrikerR.Get() : _nonStrikerL.Get());
    if (!point) return false;
    target = point->transform().position();
    return true;
}

void BatsmanController::MakeRun() {
    if (!isActiveAndEnabled() || running) return;
    Vec3 target;
    if (!RunTarget(target)) return;
    // Set before the run begins, so ShortOf never pairs a new run with the previous run's end.
    runningTo_ = Other(_runningSide);
    runRoutine_ = StartRoutine(Run(target));
}

engine::Routine BatsmanController::Run(Vec3 target) {
    running = true;
    SetAnimator(_runner);
    if (_anim) _anim->SetBool("run", true);
    transform().FaceTowardsYaw(target);
    while (engine::math::Distance(transform().position(), target) > settings.runArrive) {
        // Only the animation winds down; he keeps full speed, so at the defaults "run" drops about
        // 1.25 s before he arrives.
        if (_anim && engine::math::Distance(transform().position(), target) < settings.runWindDown)
            _anim->SetBool("run", false);
        co_await engine::EndOfFrame();
        transform().MoveTowards(target, settings.runSpeed * engine::Time::deltaTime);
    }
    // Only the batsman arriving at the striker's end adds to the score, so two batsmen crossing
    // once count one run, not two.
    const bool home = (_strikerR && engine::math::ApproxEqual(target, _strikerR->transform().position())) ||
                      (_strikerL && engine::math::ApproxEqual(target, _strikerL->transform().position()));
    if (home) {
        if (Ball* ball = Ball::_ball.Get()) ball->_balldata.runningScore += 1;
        _runningSide = BatsmanSide::Striker;
    } else {
        _runningSide = BatsmanSide::NonStriker;
    }
    // Cleared after _runningSide is updated; this ends the run-out risk and lets a waiting change
    // of strike go ahead.
    running = false;
}

void BatsmanController::GetHit() {
    if (_anim) _anim->SetTrigger("HitbyBall");
}

bool BatsmanController::ShortOf(BatsmanSide end) const { return running && runningTo_ == end; }

// Batsmen who cross are heading for opposite ends, so a wicket broken at one end picks out the one
// running towards it.
BatsmanController* BatsmanController::RunOutAt(BatsmanSide end) {
    for (const auto& r : onField_)
        if (BatsmanController* b = r.Get(); b && b->ShortOf(end)) return b;
    return nullptr;
}

const engine::Transform* BatsmanController::AnimatedModel() const { return _anim ? &_anim->transform() : nullptr; }
