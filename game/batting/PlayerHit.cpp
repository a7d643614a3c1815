/*
 * Records a tagged ball's contact with the body in the ball's shared data, then redirects the ball
 * and calls the batsman's reaction.
 */
#include "game/batting/PlayerHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/delivery/Ball.h"
#include "game/batting/BatsmanController.h"

void PlayerHit::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    Ball* ball = Ball::_ball.Get();
    if (!ball || ball->_balldata.pickedUp || ball->_balldata.hitbyBat) return;
    ball->_balldata.hitByPlayer = true;
    if (auto* rb = collision.gameObject->GetComponent<engine::Rigidbody>()) {
        rb->SetUseGravity(true);
        // Replaces the velocity outright, so nothing of the incoming pace or direction carries
        // over.
        rb->SetVelocity(transform().forward() *
                        static_cast<float>(engine::Random::RangeInclusive(settings.minSpeed, settings.maxSpeed)));
    }
    if (_batsman) _batsman->GetHit();
}
