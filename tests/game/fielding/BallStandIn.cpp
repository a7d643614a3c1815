// The ball's own behaviour (contacts, swing, outcome) is not what these tests are about; they need
// only the one call the fielders make on it.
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
