/*
 * Fills the introduction line-ups from the teams and then runs the introduction as a timed
 * routine. Start hands the batting side to the figures of the openers and the other side to the
 * bowling line-up, so both are set before either is shown. TeamIntroShow switches the intro
 * cameras off and starts the routine, which steps from one line-up to the other and then reports
 * the end.
 */
#include "game/presentation/LoadIntroPlayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/presentation/BlinkPanel.h"
#include "game/presentation/ShowTeam.h"

void LoadIntroPlayers::Start() {
    const bool playerBatsFirst = batFirst ? batFirst() : true;
    const int32_t batting = playerBatsFirst ? AppController::T1 : AppController::T2;
    const int32_t bowling = playerBatsFirst ? AppController::T2 : AppController::T1;
    // The place in the list is the player's number: the first figure shows player 0, the second
    // player 1.
    for (size_t i = 0; i < IntroBatsman.size(); ++i)
        if (ShowPlayer* p = IntroBatsman[i].Get()) {
            p->_t1ID = batting;
            p->_playerID = static_cast<int32_t>(i);
            p->_type = ShowPlayer::playerType::batsman;
            p->UpdateCaptain();
        }
    if (ShowTeam* t = BowlingTeam.Get()) t->_t = Teams::instance ? Teams::instance->TeamAt(bowling) : nullptr;
}

void LoadIntroPlayers::TeamIntroShow() {
    if (IntroCams) IntroCams->SetActive(false);
    StartRoutine(TeamShowCo());
}

engine::Routine LoadIntroPlayers::TeamShowCo() {
    if (BlinkPanel* b = blinkPanel.Get()) b->Blink();
    co_await engine::WaitForSeconds(settings.firstWait);
    if (BowlShow) BowlShow->SetActive(true);
    co_await engine::WaitForSeconds(settings.bowlingSeconds);
    if (BlinkPanel* b = blinkPanel.Get()) b->Blink();
    co_await engine::WaitForSeconds(settings.secondWait);
    if (BowlShow) BowlShow->SetActive(false);
    if (BatsManShow) BatsManShow->SetActive(true);
    co_await engine::WaitForSeconds(settings.battingSeconds);
    // Set before the callback runs, so code called from onFinished already sees it true.
    finished = true;
    if (onFinished) onFinished();
}
