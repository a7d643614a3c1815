#include "game/match/ShowSkipper.h"

#include "engine/input/Input.h"
#include "game/batting/BattingUiManager.h"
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
    if (!decided_ || skipping_) return;
    skipping_ = true;
    GameClock::FastForward(settings.skipSpeed);
}

void ShowSkipper::Stop() {
    decided_ = false;
    if (!skipping_) return;
    skipping_ = false;
    GameClock::EndFastForward();
}

void ShowSkipper::Update() {
    if (!decided_ || skipping_ || !engine::Input::PointerDown()) return;
    if (BattingUiManager::PressIsOnControl(engine::Input::PointerPosition())) return;
    Skip();
}
