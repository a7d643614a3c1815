#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/events/DeliveryEvents.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The umpire's signals for the scoring events, each followed by a short close-up on him. Close-ups
// may overlap (a four, then a milestone); the camera stays until the last of them ends.
class Umpire : public engine::Component {
public:
    engine::Animator* _anim = nullptr;
    engine::GameObject* _camera = nullptr;
    bool showingEmpire = false;

    float signalWait = 2;   // seconds from the signal to the close-up
    float closeUp = 3;      // seconds on the umpire

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void show(DeliveryEvents::cricketeventType type);
    engine::Routine ShowUmpire();

private:
    engine::EventToken hit_;
    int closeUps_ = 0;  // close-ups running
};
