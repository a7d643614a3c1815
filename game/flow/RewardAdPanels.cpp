/*
 * Counts each offer and finishes the current ball, if there is one.
 */
#include "game/flow/RewardAdPanels.h"

#include "game/delivery/Ball.h"

void RewardAdPanels::GetAChanceOnOut() {
    ++offers;
    if (Ball* b = Ball::_ball.Get()) b->_balldata.ballFinished = true;
}
