#include "game/batting/RunnerUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/events/MatchState.h"
#include "game/batting/BatsmanController.h"

bool RunnerUIManager::ButtonShown() const { return runBtn && runBtn->activeSelf(); }

void RunnerUIManager::Run() {
    if (!canRun) return;
    if (_batsman) _batsman->MakeRun();
    if (_batsman2) _batsman2->MakeRun();
    if (runBtn) runBtn->SetActive(false);
}

bool RunnerUIManager::RunIsDangerous() { return MatchState::pickedUP; }

bool RunnerUIManager::ComputerWouldRun() const { return canRun && !RunIsDangerous(); }

void RunnerUIManager::ComputerRun() {
    if (ComputerWouldRun()) Run();
}

void RunnerUIManager::FixedUpdate() {
    Ball* ball = Ball::_ball.Get();
    if (!ball) {
        // Nothing to run for once the ball is gone, whether or not the button was up (the
        // computer's side never shows it, and must not run after the delivery is over).
        canRun = false;
    } else if (!ButtonShown()) {
        // A shown button is not re-evaluated: it stays usable until pressed or the ball is gone.
        const BallData& b = ball->_balldata;
        canRun = b.hitbyBat && !b.hitbyBoundry && !b.throwBall && !(_batsman && _batsman->running);
    }
    auto* ui = gameObject()->GetComponent<BattingUiManager>();
    const bool ai = ui && ui->BattingAi;
    if (runBtn) runBtn->SetActive(canRun && !ai);
    // The player's button says when the ball is already in a fielder's hand.
    const bool danger = RunIsDangerous();
    if (engine::Image* look = runLook.Get()) look->color = danger ? dangerColour : safeColour;
    if (engine::Text* label = runLabel.Get()) {
        const char* want = danger ? dangerText : safeText;
        if (label->text != want) label->SetText(want);
    }
}
