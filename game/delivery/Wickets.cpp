#include "game/delivery/Wickets.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void Wickets::Start() {
    positions.clear();
    rotations.clear();
    for (auto& w : wicketObjects) {
        GameObject* g = w.Get();
        positions.push_back(g ? g->transform().position() : Vec3(0));
        rotations.push_back(g ? g->transform().rotation() : math::Identity());
    }
    ResetWickets();
}

void Wickets::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { ResetWickets(); });
}

void Wickets::OnDisable() { DeliveryEvents::OnNewBall.Remove(newBall_); }

void Wickets::ResetWickets() {
    // Before Start the poses are not recorded yet; Start runs the first reset itself.
    if (!started() || positions.size() != wicketObjects.size()) return;
    // A reset already under way starts over, so two new deliveries in a row leave them dynamic.
    StopRoutine(reset_);
    reset_ = StartRoutine(waitforwicketsReset());
}

void Wickets::SetFrozen(bool frozen) {
    for (auto& w : wicketObjects) {
        GameObject* g = w.Get();
        Rigidbody* rb = g ? g->GetComponent<Rigidbody>() : nullptr;
        if (!rb) continue;
        rb->SetUseGravity(!frozen);
        rb->SetIsKinematic(frozen);
    }
}

Routine Wickets::waitforwicketsReset() {
    SetFrozen(true);
    co_await WaitForSeconds(0.1f);
    for (size_t i = 0; i < wicketObjects.size(); ++i)
        if (GameObject* g = wicketObjects[i].Get()) g->transform().SetPositionAndRotation(positions[i], rotations[i]);
    co_await WaitForSeconds(0.1f);
    SetFrozen(false);
}
