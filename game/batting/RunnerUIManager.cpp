#include "game/batting/RunnerUIManager.h"

#include "engine/core/GameObject.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/flow/BatsmanController.h"

bool RunnerUIManager::ButtonShown() const { return runBtn && runBtn->activeSelf(); }

void RunnerUIManager::Run() {
    if (!canRun) return;
    if (_batsman) _batsman->MakeRun();
    if (_batsman2) _batsman2->MakeRun();
    if (runBtn) runBtn->SetActive(false);
}

void RunnerUIManager::FixedUpdate() {
    Ball* ball = Ball::_ball.Get();
    if (ball && !ButtonShown()) {
        const BallData& b = ball->_balldata;
        canRun = b.hitbyBat && !b.hitbyBoundry && !b.throwBall && !(_batsman && _batsman->running);
    } else if (!ball && ButtonShown()) {
        canRun = false;
    }
    // With no ball in play and the button already hidden nothing changes: canRun keeps its last
    // value until the next ball, exactly as the button does.
    if (!ball && !ButtonShown()) canRun = false;
    auto* ui = gameObject()->GetComponent<BattingUiManager>();
    const bool ai = ui && ui->BattingAi;
    if (runBtn) runBtn->SetActive(canRun && !ai);
}
