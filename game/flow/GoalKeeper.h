#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// The wicket-keeper. The ball raises OnCatchBall, with its own collider, when it enters the
// keeper's catching volume; the keeper decides what happens to it. Until the keeper's own rules
// exist, this stand-in takes every ball that reaches it and ends the delivery, so a ball that
// beats the bat and the stumps does not have to wait for the bowling time-out.
class GoalKeeper : public engine::Component {
public:
    static inline engine::Event<engine::Collider*> OnCatchBall;
    static inline engine::Ref<GoalKeeper> _instance;

    // Balls gathered since the scene started.
    int gathered = 0;

    void Awake() override { _instance = this; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CatchBall(engine::Collider* ball);
    engine::EventToken catch_;
};
