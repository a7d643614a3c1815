#include "game/match/ShowSkipper.h"

#include "engine/input/Input.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"
#include "game/scoring/GameClock.h"

void ShowSkipper::OnEnable() {
    finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData&) { decided_ = true; });
    newBall_ = DeliveryEvents::OnNewBall.Add([this] { Stop(); });
    released_ = DeliveryEvents::OnThrowBall.Add([this] { Stop(); });
    inningsOver_ = MatchState::OnInningFinished.Add([this] { Stop(); });
}

void ShowSkipper::OnDisable() {
    DeliveryEvents::OnBallFinished.Remove(finished_);
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnThrowBall.Remove(released_);
    MatchState::OnInningFinished.Remove(inningsOver_);
    Stop();
}

void ShowSkipper::Skip() {
    if (!OutcomeDecided() || skipping_) return;
    skipping_ = true;
    GameClock::FastForward(settings.skipSpeed);
}

void ShowSkipper::Stop() {
    decided_ = false;
    if (!skipping_) return;
    skipping_ = false;
    GameClock::EndFastForward();
}

bool ShowSkipper::OutcomeDecided() const {
    if (decided_) return true;
    // A ball off the batsman's body, not the bat, and no wide: no run can come of it any more
    // (the run is only on off the bat), so the fielders' chase and return are only for the eye.
    const Ball* ball = Ball::InPlay();
    if (!ball) return false;
    const BallData& d = ball->_balldata;
    return d.hitByPlayer && !d.hitbyBat && !d._wideball && !d.ballFinished;
}

void ShowSkipper::Update() {
    if (skipping_ || !engine::Input::PointerDown() || !OutcomeDecided()) return;
    if (BattingUiManager::PressIsOnControl(engine::Input::PointerPosition())) return;
    Skip();
}
