/*
 * Answers each OnNewBall by waiting out the run-up, launching a ball and raising OnThrowBall, on
 * which PracticeManager hands the ball to the net. It listens only while enabled.
 */
#include "game/menus/PracticeBowlerStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void PracticeBowlerStandIn::OnEnable() {
    token_ = DeliveryEvents::OnNewBall.Add(this, [this] { StartRoutine(RunUp()); });
}

void PracticeBowlerStandIn::OnDisable() { DeliveryEvents::OnNewBall.Remove(token_); }

Routine PracticeBowlerStandIn::RunUp() {
    co_await WaitForSeconds(runUpSeconds);
    Transform& t = transform();
    if (GameObject* ball = Instantiate("TrainingBall", t.position() + Vec3(0, 2.1f, 0), t.rotation())) {
        if (auto* rb = ball->GetComponent<Rigidbody>()) rb->AddForce(t.forward() * releaseSpeed, ForceMode::VelocityChange);
    }
    // Raised even when Instantiate returned null, so a listener can't take it as proof that a ball
    // exists.
    DeliveryEvents::OnThrowBall.Raise();
}
