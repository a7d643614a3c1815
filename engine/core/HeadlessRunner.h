#pragma once
#include <functional>

namespace engine {

class Engine;

// Drives an engine on a virtual clock: every frame takes exactly `frameSeconds` of "real" time, so
// headless runs are as fast as the CPU allows and reproducible.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), frame_(frameSeconds) {}

    void Step(int frames = 1);
    // Runs frames until `seconds` of virtual real time have passed.
    void RunFor(double seconds);
    // Runs until the predicate holds (checked after each frame) or the time limit passes; returns
    // whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    double frameSeconds() const { return frame_; }
    void SetFrameSeconds(double s) { frame_ = s; }

private:
    Engine& engine_;
    double frame_;
};

} // namespace engine
