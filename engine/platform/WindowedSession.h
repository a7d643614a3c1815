#pragma once
#include "engine/platform/Runners.h"

#include <cstdint>
#include <memory>

namespace engine {

class Engine;
class GlBackend;
class SdlEventPump;

// What a run in a window holds between frames: the window and its GL context, the GL backend,
// the engine with the scene built, and the event pump. The frame loop itself belongs to the
// caller: a plain loop natively, the browser's animation frames on the web (a page must never
// block), so both run exactly the same frame.
class WindowedSession {
public:
    WindowedSession();
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // Opens the window, the GL backend and the engine; the scene is built by the first Step. False,
    // with the reason logged, when there is no display to show it on: the caller then runs headless.
    bool Open(const RunOptions& options, const SceneBuilder& build);
    // One frame on the wall clock (the first one builds the scene first): events, a resize of the
    // drawable, the engine's frame, the swap.
    // False once the window was asked to close or the run's time is up.
    bool Step();
    // Without vsync (some drivers and virtual displays ignore it) waits out the rest of a
    // 1/120 s frame instead of spinning a core for frames nobody sees. Native loops only.
    void Throttle();
    // Tears down in reverse order of Open; harmless when not open.
    void Close();

    Engine* engine() { return engine_.get(); }
    const RunOptions& options() const { return options_; }

private:
    RunOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlEventPump> pump_;
    SceneBuilder build_;
    bool built_ = false;
    uint64_t last_ = 0, frameStart_ = 0;
    double elapsed_ = 0.0;
};

} // namespace engine
