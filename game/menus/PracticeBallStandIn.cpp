/*
 * Waits out its lifetime, destroys its own object and raises OnPracticeBallFinished, which
 * PracticeManager answers by starting the next delivery.
 */
#include "game/menus/PracticeBallStandIn.h"

#include "engine/core/GameObject.h"
#include "game/data/BallData.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void PracticeBallStandIn::Start() { StartRoutine(Finish()); }

Routine PracticeBallStandIn::Finish() {
    co_await WaitForSeconds(lifetime);
    Destroy(gameObject());
    BallData record;  // the stand-in records nothing
    DeliveryEvents::OnPracticeBallFinished.Raise(record);
}
