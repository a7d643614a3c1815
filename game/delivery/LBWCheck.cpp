#include "game/delivery/LBWCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/delivery/Ball.h"

void LBWCheck::OnCollisionEnter(const engine::Collision& c) {
    // Only the ball counts. A pad brushing the turf, the bat or the other pad must not mark the
    // ball as having hit the batsman: the bat would then ignore it and the fielders chase it.
    if (!c.gameObject || !c.gameObject->CompareTag("Ball")) return;
    Ball* ball = Ball::InPlay();
    if (!ball || ball->gameObject() != c.gameObject) return;
    BallData& d = ball->_balldata;
    d.hitByPlayer = true;
    if (!d.pickedUp && !d.hitbyBat && PitchInLine && !d.LegBeforeWicket) d.LegBeforeWicket = true;
}
