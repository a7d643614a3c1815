#include "game/flow/BatsmanController.h"

#include "engine/core/GameObject.h"
#include "game/flow/BowlingUiManager.h"

void BatsmanController::OnEnable() {
    StopAllRoutines();
    newBall_ = BowlingUiManager::OnNewBall.Add([this] { ResetBatsman(); });
    sideChanged_ = BowlingUiManager::OnSideChanged.Add([this] { ResetBatsman(); });
    ResetBatsman();
}

void BatsmanController::OnDisable() {
    StopAllRoutines();
    BowlingUiManager::OnNewBall.Remove(newBall_);
    BowlingUiManager::OnSideChanged.Remove(sideChanged_);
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
    _myside = _myside == BatsmanSide::Striker ? BatsmanSide::NonStriker : BatsmanSide::Striker;
    _runningSide = _myside;
}

engine::Routine BatsmanController::changestrikenow() {
    while (running) co_await engine::EndOfFrame();
    if (changeStrike) {
        changeStrike = false;
        _myside = _myside == BatsmanSide::Striker ? BatsmanSide::NonStriker : BatsmanSide::Striker;
        _runningSide = _myside;
    }
    ResetBatsman();
}

void BatsmanController::ResetBatsman() {
    running = false;
    _runningSide = _myside;
    if (_myside == BatsmanSide::Striker) _striker = this;
}
