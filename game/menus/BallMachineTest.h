#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

// The nets' throwing rig, on the keyboard: a ball held at this object's place is thrown to the
// keeper's spot on the fielders' own arc and flight time when the space key goes down, once;
// the Z key puts it back in the hand for another throw. It shows a fielder's return without a
// fielder or a struck ball.
class BallMachineTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> wicketkeeper;  // where the throw goes
    engine::Ref<engine::Rigidbody> ballRigidbody;  // the ball it throws
    float _time = 2;        // the throw's flight time, drawn at each reset
    bool ballIsThrown = false;
    float targetX = 100;    // the distance from the ball to the keeper's spot at the reset
    int throws = 0;

    void Start() override;
    void Update() override;
    // Back in the hand: still, without gravity, at this object's place, with a new flight time.
    void ResetBall();

private:
    engine::Routine Throw();
};
