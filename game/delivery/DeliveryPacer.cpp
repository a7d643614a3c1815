/*
 * Each finished ball starts a delayed request for the next one, and Start makes the first.
 */
#include "game/delivery/DeliveryPacer.h"

#include "game/data/BallData.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void DeliveryPacer::OnEnable() {
    finished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData&) {
        ++finished;
        StartRoutine(Next(gap));
    });
}

void DeliveryPacer::OnDisable() { DeliveryEvents::OnBallFinished.Remove(finished_); }

void DeliveryPacer::Start() { StartRoutine(Next(firstDelay)); }

Routine DeliveryPacer::Next(float delay) {
    co_await WaitForSeconds(delay);
    // Checked after the wait: with a limit of 2 the third request ends here, and 0 asks for none.
    if (maxDeliveries >= 0 && asked >= maxDeliveries) co_return;
    ++asked;
    DeliveryEvents::OnNewBall.Raise();
}
