#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/events/DeliveryEvents.h"

namespace engine {
class GameObject;
}

// Bursts of effects for sixes, fours, wickets, not-outs and batting milestones, one at a time.
class CricketParticles : public engine::Component {
public:
    // By index: six, four, out, not out, fifty, century, 150, 200.
    std::vector<engine::GameObject*> cricketParticls;
    bool checking = false;
    float showSeconds = 5;

    void OnEnable() override;
    void OnDisable() override;
    void show(DeliveryEvents::cricketeventType type);
    engine::Routine ShowParticle(int index);

    // The effect index of an event, or -1 for none.
    static int EffectIndex(DeliveryEvents::cricketeventType type);

private:
    engine::EventToken hit_;
};
