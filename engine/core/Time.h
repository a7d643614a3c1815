#pragma once
#include <cstdint>

namespace engine {

// Frame timing, written by the engine's frame loop and read by everyone. Real time comes from
// the runner's clock: the wall clock in a window, a virtual clock headless.
struct Time {
    // Scaled duration of the current frame (clamped to maximumDeltaTime before scaling); inside a
    // physics step it is the fixed step. 0 while the time scale is 0.
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 1.0f / 240.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    // Game clock multiplier; 0 freezes physics, scaled waits and invokes. Negative or non-finite
    // values written here are treated as 0 (with an error line).
    static inline float timeScale = 1;
    // Scaled seconds since start: this frame's time, or inside a physics step the time that step
    // advances the world to.
    static inline double time = 0;
    static inline double fixedTime = 0;
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset();
};

} // namespace engine
