/*
 * Binds the release frame to the bowler's throw; without canBall or a bowler it does nothing.
 */
#include "game/delivery/CommitBall.h"

#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"

void CommitBall::Awake() {
    BindAnimationEvent("ThrowBall", [this] { ThrowBall(); });
}

void CommitBall::ThrowBall() {
    if (!BowlingUiManager::canBall) return;
    if (Bowler* b = _bowler.Get()) b->DOThrowBall();
}
