// Until the ball grows its contacts and outcome, it stops dead when a fielder takes it.
#include "engine/physics/Rigidbody.h"
#include "engine/core/GameObject.h"
#include "game/delivery/Ball.h"

void Ball::StopBall() {
    StopAllRoutines();
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}
