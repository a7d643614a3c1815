#pragma once
#include "engine/core/Component.h"
#include "game/delivery/Ball.h"
#include "game/fielding/Fielder.h"

// Sits on the fielder's animated model: the throw animations' release moment ("ThrowBall") starts
// the ball's flight from the fielder's hand.
class FielderThrowBall : public engine::Component {
public:
    Fielder* _fielder = nullptr;

    void Awake() override {
        BindAnimationEvent("ThrowBall", [this] { ThrowBall(); });
    }
    void ThrowBall() {
        if (_fielder && _fielder->_myball) StartRoutine(_fielder->OnBallThrow());
    }
};
