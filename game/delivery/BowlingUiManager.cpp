#include "game/delivery/BowlingUiManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlerAsFielder.h"
#include "game/data/AppController.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.Get()) {
        if (o->activeSelf() != shown) o->SetActive(shown);
    }
}
void Show(const Ref<Button>& b, bool shown) {
    if (Button* p = b.Get()) {
        if (p->gameObject()->activeSelf() != shown) p->gameObject()->SetActive(shown);
    }
}
void Interactable(const Ref<Button>& b, bool on) {
    if (Button* p = b.Get()) p->interactable = on;
}
} // namespace

void BowlingUiManager::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { StartNewBall(); });
    // A delivery that has ended has nothing left to time out.
    ballFinished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData&) { StopRoutine(timeOut_); });
}

void BowlingUiManager::OnDisable() {
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnBallFinished.Remove(ballFinished_);
    StopAllRoutines();
    preparing_ = false;
}

void BowlingUiManager::Start() {
    canBall = true;
    sBowlingAim = _bowlingAim;
    MatchState::NoBall = false;
    if (BowlingAi) StartRoutine(AiBall());
}

float BowlingUiManager::SpeedFill() const {
    const Image* bar = _speedBar.Get();
    return bar ? bar->fillAmount() : 0.0f;
}

void BowlingUiManager::StartNewBall() { StartRoutine(StartBall()); }

void BowlingUiManager::PlaceBowler() {
    Bowler* b = _bowler.Get();
    GameObject* mark = (_bowlingside == bowlingSide::RTW ? _RTW : _OTW).Get();
    if (b && mark) b->transform().SetPositionAndRotation(mark->transform().position(), mark->transform().rotation());
}

Routine BowlingUiManager::StartBall() {
    // The bowl control waits for the delivery to be prepared: a press while the bowler is still
    // being placed would start a run-up that the walk back then cuts short, leaving no ball and no
    // control to bowl it with.
    preparing_ = true;
    Show(_BowlBtn, false);
    Show(_speedBarBox, false);
    Bowler* bowler = _bowler.Get();
    if (bowler) {
        if (BowlerAsFielder* f = BowlerAsFielder::Of(*bowler->gameObject())) f->StopFielding();
        bowler->SetEnabled(true);
        Show(bowler->_fakeBall, true);
        PlaceBowler();
        bowler->CheckBowler();
    }
    co_await WaitForSeconds(placeWait);
    if ((bowler = _bowler.Get())) bowler->walkBack();
    while ((bowler = _bowler.Get()) && !bowler->_bowlerReady) co_await NextFrame();

    const bool computer = BowlingAi;
    if (computer) {
        Show(_RTWtoggleBtn, false);
        Show(_OTWtoggleBtn, false);
        if (Slider* s = _swingSS.Get()) s->interactable = false;
        Show(_fieldingBtns, false);
    } else {
        Show(_OTWtoggleBtn, _bowlingside == bowlingSide::RTW);
        Show(_RTWtoggleBtn, _bowlingside == bowlingSide::OTW);
        if (Slider* s = _swingSS.Get()) s->interactable = true;
        Show(_fieldingBtns, true);
    }
    Interactable(_RTWtoggleBtn, true);
    Interactable(_OTWtoggleBtn, true);
    MatchState::NoBall = false;
    Show(_bowlingAim, true);
    Show(_speedBarBox, true);
    // A computer delivery already being prepared (the one started with the scene) keeps the
    // speed it chose: a sweeping bar would change it before the bowl command reads it.
    const bool keepChoice = computer && AiIsBusy;
    if (Animator* a = _speedBarAnim.Get(); a && !keepChoice) a->SetEnabled(true);
    if (Slider* s = _swingSS.Get(); s && !keepChoice) s->SetValue(0);
    Show(SwingBallBtn, true);
    preparing_ = false;

    if (!computer) {
        Show(_BowlBtn, true);
        Show(_bowlJoystick, true);
        co_return;
    }
    // Without a bowler on the field there is nobody for the computer to bowl with.
    if (!AiIsBusy && _bowler) StartRoutine(AiBall());
}

Routine BowlingUiManager::AiBall() {
    AiIsBusy = true;
    const float swing = Random::Range(-1.0f, 1.0f);
    if (Slider* s = _swingSS.Get()) s->SetValue(swing);
    const bool rtw = _bowlingside == bowlingSide::RTW;
    const float x = rtw ? Random::Range(-0.3f, -0.15f) : Random::Range(-0.4f, -0.15f);
    const float z = rtw ? Random::Range(0.0f, 0.15f) : Random::Range(-0.2f, -0.1f);
    if (GameObject* aim = _bowlingAim.Get()) {
        const Vec3 p = aim->transform().localPosition();
        aim->transform().SetLocalPosition({x, p.y, z});
    }
    if (Animator* a = _speedBarAnim.Get()) a->SetEnabled(false);
    const float fill = Random::Range(aiFillMin, aiFillMax);
    if (Image* bar = _speedBar.Get()) bar->SetFillAmount(fill);
    co_await WaitForSeconds(Random::Range(aiWaitMin, aiWaitMax));
    DoBall();
    AiIsBusy = false;
}

void BowlingUiManager::BowlBtn() {
    if (!BowlingAi && !preparing_) DoBall();
}

void BowlingUiManager::DoBall() {
    // The time-out is armed only when the controls go, a while into the run-up; the one before it
    // is cancelled now, at the bowl command: left running until then, its count (which ends 21 s
    // after the previous bowl command) could run out just after a quick run-up has let this
    // delivery's ball go, and take that ball in flight.
    StopRoutine(timeOut_);
    _crntSpeedSliderVal = SpeedFill();
    if (_crntSpeedSliderVal > noBallFill) MatchState::NoBall = true;
    if (Bowler* b = _bowler.Get()) b->ThrowBall();
    StartRoutine(DisableBowlingControls());
}

Routine BowlingUiManager::DisableBowlingControls() {
    Interactable(_RTWtoggleBtn, false);
    Interactable(_OTWtoggleBtn, false);
    Show(_BowlBtn, false);
    if (Animator* a = _speedBarAnim.Get()) a->SetEnabled(false);
    co_await WaitForSeconds(controlsOffAfter);
    StopRoutine(timeOut_);
    timeOut_ = StartRoutine(ballTimeOut());
    Show(_bowlingAim, false);
    Show(_fieldingBtns, false);
    Show(_bowlJoystick, false);
    Show(_speedBarBox, false);
    co_await WaitForSeconds(swingOffAfter);
    Show(SwingBallBtn, false);
    Show(_RTWtoggleBtn, false);
    Show(_OTWtoggleBtn, false);
}

Routine BowlingUiManager::ballTimeOut() {
    // The count runs against the clock: each half-second wait ends on a frame a little after it
    // is due, and 37 of them back to back would end the delivery up to half a second late.
    const double deadline = Time::time + timeOutStart + timeOutSeconds;
    co_await WaitForSeconds(timeOutStart);
    while (Time::time < deadline)
        co_await WaitForSeconds(static_cast<float>(std::min<double>(timeOutStep, deadline - Time::time)));
    if (Ball* b = Ball::InPlay()) {
        ++timeOuts;
        const BallData& d = b->_balldata;
        const Vec3 at = b->transform().position();
        Log::Info("delivery timed out (bat " + std::to_string(d.hitbyBat) + ", body " + std::to_string(d.hitByPlayer) +
                  ", held " + std::to_string(d.pickedUp) + ", thrown " + std::to_string(d.throwBall) + ", keeper " +
                  std::to_string(d.hitByKeeper) + ", at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                  "," + std::to_string(int(at.z)) + ")");
        Destroy(b->gameObject());
    }
}

void BowlingUiManager::LateUpdate() {
    // After the routines, which start and end the shows: a show with the picture (the umpire's
    // close-up, the boundary show, a replay) has the screen to itself, and the controls come back
    // as they were when it ends.
    GameObject* controls = _controls.Get();
    if (!controls) return;
    const bool shown = !(showOnScreen && showOnScreen());
    if (controls->activeSelf() != shown) controls->SetActive(shown);
}

void BowlingUiManager::FixedUpdate() {
    Ball* b = Ball::InPlay();
    Bowler* bowler = _bowler.Get();
    if (!b || !b->_balldata.hitbyBat || !bowler) return;
    if (_fielderAnim) {
        if (Animator* a = bowler->_anim.Get()) a->SetController(_fielderAnim);
    }
    if (bowler->enabled()) bowler->SetEnabled(false);
    if (AppController::mode != AppController::kPractice) {
        if (BowlerAsFielder* f = BowlerAsFielder::Of(*bowler->gameObject())) f->StartFielding(bowlerFielderRange);
    }
}

void BowlingUiManager::ToggleSide() {
    _bowlingside = _bowlingside == bowlingSide::OTW ? bowlingSide::RTW : bowlingSide::OTW;
    PlaceBowler();
    DeliveryEvents::OnSideChanged.Raise();
}
