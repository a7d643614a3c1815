#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/fielding/GoalKeeper.h"

// One of the keeper's catching zones around him. The ball entering it makes the keeper reach with
// the animation named by the zone's id.
class GKCollider : public engine::Component {
public:
    std::string id = "Low";
    GoalKeeper* _gk = nullptr;

    void OnTriggerEnter(engine::Collider& other) override {
        if (_gk && other.gameObject()->CompareTag("Ball")) _gk->CatchBall(id);
    }
};
