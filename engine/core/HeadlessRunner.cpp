/*
 * Advances the engine by whole frames of fixed length, never by a partial one.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/Engine.h"

namespace engine {

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(frame_);
}

void HeadlessRunner::RunFor(double seconds) {
    // Rounds to the nearest frame: 0.04 s at 0.016 s per frame is 2.5, plus 0.5 gives 3.
    long frames = static_cast<long>(seconds / frame_ + 0.5);
    for (long i = 0; i < frames; ++i) engine_.Frame(frame_);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double t = 0;
    while (t < maxSeconds) {
        engine_.Frame(frame_);
        t += frame_;
        if (done()) return true;
    }
    // Reached without running a frame when maxSeconds is zero or negative.
    return done();
}

} // namespace engine
