/*
 * Holds the splash for waitTime real-time seconds in a coroutine, then asks the loading screen for
 * scene 1.
 */
#include "game/menus/Splash.h"

#include "engine/core/Log.h"

using namespace engine;

void Splash::Start() { StartRoutine(Wait()); }

Routine Splash::Wait() {
    co_await WaitForSecondsRealtime(waitTime);
    if (_loading)
        _loading->LoadNewScene(1);
    else
        Log::Error("Splash: no loading screen; the menu cannot be loaded");
}
