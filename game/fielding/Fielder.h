#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/delivery/BowlerAsFielder.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class Ball;

// Tuning of the range, stop distance and speed derived from the distance to the target, and
// of the pick-up and throw timings.
struct FielderSettings {
    float minRange = 10, maxRange = 50;          // catchment radius, metres
    float stopDivisor = 10;                      // stop distance = range / this ...
    float minStop = 1.5f, maxStop = 4;           // ... clamped to these
    float speedDivisor = 5;                      // running speed = range / this ...
    float minSpeed = 5, maxSpeed = 12;           // ... clamped to these (m/s)
    float highPickHeight = 2;                    // above this a bounced ball is taken high
    float pickHold = 0.5f;                       // seconds from the pick-up to the catch decision
    float caughtBallLife = 1.5f;                 // a caught ball is removed this long after
    float windUp = 0.2f;                         // seconds before the fielder turns to throw
    float throwAnimWait = 3;                     // the throw animation's time to release
    float overarmDistance = 20;                  // farther than this from the target: overarm
    float minFlight = 0.5f;                      // flight time = minFlight + U(0, flightJitter)
    float flightJitter = 0.5f;                   //   + distance / U(flightSpeedLow, distance + 1)
    float flightSpeedLow = 40;
    float throwAim = 0.5f;                       // the throw arrives this high above the target
    float throwTrailTime = 0.1f, throwTrailWidth = 0.5f;
    float thrownFlagDelay = 0.1f;                // the record marks the throw this long after release
};

// One computer fielder. Waits at his place facing the striker, chases a live ball that stays in
// his catchment range longer than his reaction time, picks it up (a catch when it has not touched
// the ground since the bat), and throws it to the target by the keeper on a ballistic arc that
// arrives after a randomised flight time. Every fielder in range chases; the first to reach the
// ball takes it and the static pickedUP sends the others back.
class Fielder : public engine::Component, public BowlerAsFielder {
public:
    enum class State : int32_t { Idle = 0, Chase = 1, Pick = 2, Throw = 3, Celebrate = 4 };

    using Settings = FielderSettings;
    static inline Settings settings;

    // Some fielder holds the ball on this delivery.

    float Range = 10;
    float StopDistance = 1.5f;
    float Speed = 10;
    // This fielder's own top speed (m/s), set with the scene: the speed his range gives him is
    // held below it. Unlimited unless the scene says otherwise.
    float topSpeed = 1e9f;
    engine::Animator* _anim = nullptr;
    float Distance = 0;
    engine::Transform* _ref = nullptr;              // the throwing hand
    engine::GameObject* _fieldPos = nullptr;        // this fielder's place in the current preset
    engine::GameObject* _debugSphere = nullptr;     // shows the catchment range
    engine::Ref<Ball> _myball;
    State myState = State::Idle;
    engine::Transform* Target = nullptr;
    bool throwing = false;
    bool picking = false;
    bool caught = false;
    float Fielderwait = 1;
    float wait = 0;
    float _time = 2;
    engine::Rigidbody* ballRigidbody = nullptr;
    float targetX = 100;

    // The bowler's rig carries a fielder of its own, which the bowling controls switch.
    void StopFielding() override;
    void StartFielding(float range) override;
    // Adds the fielder the bowler's rig fields with once he has bowled, off until then.
    static void AddToBowler(engine::GameObject& bowlerRig);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ResetPos();
    void Idle();
    void Chase();
    engine::Routine PickupBall();
    engine::Routine ThrowBall();
    engine::Routine OnBallThrow();
    void Celeberate();

    // The launch velocity that carries a body from origin to target in `time` seconds under
    // gravity g (only its vertical part is used).
    static engine::Vec3 CalculateVelocty(const engine::Vec3& target, const engine::Vec3& origin, float time,
                                         const engine::Vec3& g);
    // A throw's flight time over a distance: the settings' minimum plus a random jitter plus the
    // distance over a random speed between flightSpeedLow and the distance + 1.
    static float FlightTime(float distance, const Settings& s);
    // The ball is in play for the fielders: hit by bat or body, not held, not thrown.
    static bool BallLiveForFielding();

private:
    void FaceHorizontally(const engine::Vec3& point);
    void Trigger(const char* name);
    void SetRun(bool on);
    engine::EventToken newBall_;
    bool releaseStarted_ = false;  // the throw's release started on this delivery
};
