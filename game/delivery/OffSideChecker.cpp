/*
 * Filters trigger entries down to the ball in play and sets a flag in its data.
 */
#include "game/delivery/OffSideChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/delivery/Ball.h"

void OffSideChecker::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Ball")) return;
    Ball* ball = Ball::InPlay();
    // Another object tagged Ball must not flag the current delivery.
    if (!ball || ball->gameObject() != other.gameObject()) return;
    BallData& d = ball->_balldata;
    if (!d.pickedUp && !d.hitbyBat && !d.IsOffSide) d.IsOffSide = true;
}
