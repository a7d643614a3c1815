#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/BallData.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
}

// The ball in play: one per delivery, from the release to the end of the delivery. Everyone else
// reaches this delivery's record through Ball::_ball->_balldata. Contacts, the swing, the finishing
// waits and the outcome decision grow in this class.
class Ball : public engine::Component {
public:
    static inline engine::Ref<Ball> _ball;

    float MaxForce = 7;      // scale of the swing impulse
    float RightMax = 0;      // swing strength in percent of MaxForce for a positive SwingValue
    float LeftMax = 0;       // ... for zero or negative SwingValue
    float SwingValue = 0;    // signed swing of this delivery
    engine::Rigidbody* rb = nullptr;
    engine::TrailRenderer* _shashkay = nullptr;
    BallData _balldata;
    engine::Vec3 _bathitpos{0, 0, 0};
    bool waiting = false;

    // Stops the ball dead: its routines, its velocity and spin; kinematic, no gravity (a fielder
    // taking it in his hand).
    void StopBall();
};
