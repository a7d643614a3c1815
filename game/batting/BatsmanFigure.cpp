/*
 * Sets the figure's yaw afresh at each late update, by default -90 degrees for a striker not
 * running, otherwise 0.
 */
#include "game/batting/BatsmanFigure.h"

#include "engine/core/GameObject.h"
#include "game/batting/BatsmanController.h"

void BatsmanFigure::LateUpdate() {
    const BatsmanController* b = batsman.Get();
    if (!b) return;
    const bool guard = b->_myside == BatsmanController::BatsmanSide::Striker && !b->running;
    transform().SetLocalEulerAngles({0, guard ? settings.stanceYaw : settings.otherYaw, 0});
}
