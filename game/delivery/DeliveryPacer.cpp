/*
 * Keeps deliveries coming in a loop: a finished ball starts a timed wait, and the end of that wait
 * raises OnNewBall.
 */
#include "game/delivery/DeliveryPacer.h"

#include "game/flow/BowlingUiManager.h"
#include "game/match/BallData.h"
#include "game/scoring/ScoreCardManager.h"

using namespace engine;

void DeliveryPacer::OnEnable() {
    finished_ = ScoreCardManager::OnBallFinished.Add([this](BallData&) {
        ++finished;
        StartRoutine(Next(gap));
    });
}

void DeliveryPacer::OnDisable() { ScoreCardManager::OnBallFinished.Remove(finished_); }

void DeliveryPacer::Start() { StartRoutine(Next(firstDelay)); }

Routine DeliveryPacer::Next(float delay) {
    co_await WaitForSeconds(delay);
    // Checked after the wait: with a limit of 3, the fourth wait ends without a request.
    if (maxDeliveries >= 0 && asked >= maxDeliveries) co_return;
    ++asked;
    BowlingUiManager::OnNewBall.Raise();
}
