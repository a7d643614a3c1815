/*
 * Waits out the ball's lifetime in a routine begun at Start, then destroys the ball and reports an
 * empty record.
 */
#include "game/scenes/PracticeBallStandIn.h"

#include "engine/core/GameObject.h"
#include "game/modes/PracticeManager.h"

using namespace engine;

void PracticeBallStandIn::Start() { StartRoutine(Finish()); }

Routine PracticeBallStandIn::Finish() {
    co_await WaitForSeconds(lifetime);
    Destroy(gameObject());
    BallData record;  // the stand-in records nothing
    PracticeManager::Onballfinished(record);
}
