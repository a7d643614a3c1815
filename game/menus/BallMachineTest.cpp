/*
 * Works in two steps: ResetBall puts the ball at this object's place and works out _time from the
 * distance to the keeper, and Throw later solves the launch velocity for that stored time.
 * ballIsThrown links them: Throw sets it, only a reset clears it, and Update starts no throw while
 * it is set.
 */
#include "game/menus/BallMachineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/fielding/Fielder.h"

#include <glm/glm.hpp>

using namespace engine;

void BallMachineTest::Start() { ResetBall(); }

void BallMachineTest::Update() {
    if (Input::GetKeyDown(KeyCode::Z)) ResetBall();
    if (Input::GetKeyDown(KeyCode::Space) && !ballIsThrown) StartRoutine(Throw());
}

void BallMachineTest::ResetBall() {
    Rigidbody* rb = ballRigidbody.Get();
    if (!rb) {
        Log::Error("BallMachineTest: no ball to throw");
        return;
    }
    rb->SetVelocity({0, 0, 0});
    rb->SetAngularVelocity({0, 0, 0});
    rb->SetUseGravity(false);
    rb->transform().SetPosition(transform().position());
    ballIsThrown = false;
    // Measured after the ball has been moved, so with no keeper the distance is zero; Throw then
    // refuses to run.
    const Vec3 keeper = wicketkeeper ? wicketkeeper->transform().position() : transform().position();
    targetX = glm::length(keeper - rb->transform().position());
    _time = Fielder::FlightTime(targetX, Fielder::settings);
}

Routine BallMachineTest::Throw() {
    Rigidbody* rb = ballRigidbody.Get();
    if (!rb || !wicketkeeper) {
        Log::Error("BallMachineTest: nothing to throw, or nowhere to throw it");
        co_return;
    }
    ballIsThrown = true;
    ++throws;
    // The keeper's place is read afresh, while _time still belongs to the distance at the last
    // reset.
    const Vec3 keeper = wicketkeeper->transform().position();
    Transform& ball = rb->transform();
    Vec3 away = ball.position() - keeper;
    away.y = 0;
    const float len = glm::length(away);
    away = len < 0.00001f ? Vec3{0, 0, 0} : away / len;
    ball.SetRotation(math::LookRotation({away.x, 1, away.z}, math::Up()));
    const Vec3 v = Fielder::CalculateVelocty(keeper + Vec3{0, Fielder::settings.throwAim, 0}, ball.position(), _time,
                                             Physics::gravity());
    rb->SetUseGravity(true);
    co_await NextFixedStep();
    // The reference is looked up again because the ball may have gone during the wait.
    if (Rigidbody* body = ballRigidbody.Get()) body->SetVelocity(v);
    co_await WaitForSeconds(0.1f);
}
