#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A small scripted actor for the headless sim scene: it waits a random time, reports, and every
// third report asks its neighbours to answer through a shared event. It exercises routines,
// random draws, events and deferred destruction the way gameplay does.
class SimTicker : public engine::Component {
public:
    static inline engine::Event<int> OnCall;

    int id = 0;
    int ticks = 0;
    int answers = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Tick();
    engine::EventToken callToken_;
};
