/*
 * Each actor runs one routine that sleeps, counts and logs until a random draw ends it; every
 * third count raises a static event that the other enabled actors count as answers.
 */
#include "game/sim/SimTicker.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

void SimTicker::OnEnable() {
    callToken_ = OnCall.Add(this, [this](int caller) {
        // The event is shared by all actors, so the raiser hears its own call too.
        if (caller == id) return;
        ++answers;
    });
}

void SimTicker::OnDisable() { OnCall.Remove(callToken_); }

void SimTicker::Start() { StartRoutine(Tick()); }

Routine SimTicker::Tick() {
    for (;;) {
        co_await WaitForSeconds(Random::Range(0.5f, 2.0f));
        ++ticks;
        Log::Info(fmt::format("t={:.3f} ticker {} tick {}", Time::time, id, ticks));
        if (ticks % 3 == 0) OnCall.Raise(id);
        if (Random::Range(0, 20) == 0) {
            Log::Info(fmt::format("t={:.3f} ticker {} leaves", Time::time, id));
            Destroy(gameObject());
            co_return;
        }
    }
}
