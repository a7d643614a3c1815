/*
 * While enabled, listens for OnCatchBall, then stops the ball in play and marks its delivery
 * finished.
 */
#include "game/flow/GoalKeeper.h"

#include "engine/physics/Collider.h"
#include "game/delivery/Ball.h"

void GoalKeeper::OnEnable() {
    catch_ = OnCatchBall.Add([this](engine::Collider* c) { CatchBall(c); });
}

void GoalKeeper::OnDisable() { OnCatchBall.Remove(catch_); }

void GoalKeeper::CatchBall(engine::Collider* ball) {
    Ball* b = Ball::_ball.Get();
    // A collider on some other object than the current ball is ignored and not counted.
    if (!b || !ball || ball->gameObject() != b->gameObject()) return;
    ++gathered;
    b->StopBall();
    b->_balldata.hitByKeeper = true;
    b->_balldata.pickedUp = true;
    b->_balldata.ballFinished = true;
}
