#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/BallData.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
struct Collision;
}

// The ball in play: one per delivery, from the release to the end of the delivery. Everyone else
// reaches this delivery's record through Ball::_ball->_balldata. The ball records its own
// contacts, swings once off the pitch, ends the delivery after its finishing waits, and is the
// single place where a delivery is scored: when it is destroyed.
class Ball : public engine::Component {
public:
    static inline engine::Ref<Ball> _ball;

    float MaxForce = 7;      // scale of the swing impulse
    float RightMax = 0;      // swing strength in percent of MaxForce for a positive SwingValue
    float LeftMax = 0;       // ... for zero or negative SwingValue
    float SwingValue = 0;    // signed swing of this delivery
    engine::Rigidbody* rb = nullptr;
    // Look given to the ball's trail once it has been hit (a template in the scene).
    engine::Ref<engine::TrailRenderer> _shashkay;
    BallData _balldata;
    engine::Vec3 _bathitpos{0, 0, 0};
    bool waiting = false;
    // Direction of a positive swing. Our field runs along Z, so the ball's unrotated right axis
    // is the one across the pitch: a positive swing moves the ball toward +X.
    engine::Vec3 swingAxis{1, 0, 0};
    // Direction the struck stump is knocked: the unrotated ball's forward, toward the keeper.
    engine::Vec3 knockAxis{0, 0, 1};
    float stumpKnockImpulse = 20;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Stops the ball where it is: routines stopped, no velocity, kinematic, no gravity.
    void StopBall();
    // The outcome decision, run once by the ball's destruction.
    void CheckBallScore();
    // The ball's solid collider (the one the keeper and the nets are given).
    engine::Collider* OwnCollider() const;
    // Ball::_ball, or null when the ball in play is gone or its delivery is already over.
    static Ball* InPlay();

    engine::Routine waitAndFinishBall(float waitTime);
    engine::Routine CallFielders();
    engine::Routine AdjustBall();

private:
    void Swing();
    void StopRoutines();
    bool destroyedScored_ = false;
};
