/*
 * Puts the static clock fields back to the values they are declared with, timeScale included.
 */
#include "engine/core/Time.h"

namespace engine {
void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    fixedDeltaTime = 1.0f / 240.0f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1;
    time = fixedTime = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    inFixedStep = false;
}
} // namespace engine
