/*
 * Runs a caller's scene in a window, headless on a virtual clock, or offscreen with the last frame
 * saved as a PNG. The windowed run hands over to a headless one when its session fails to open.
 * The two runs without a window install their render backend before the scene is built, step the
 * engine, and detach the backend before the engine is destroyed.
 */
#include "engine/platform/Runners.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/platform/WindowedSession.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserLoop.h"
#endif
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/null/NullBackend.h"

#include <SDL.h>
#include <charconv>
#include <fmt/format.h>

namespace engine {

namespace {

void Build(Engine& engine, const SceneBuilder& build) {
    engine.BeginConstruction();
    // Calling an empty std::function throws, so a missing builder just leaves the construction
    // pass empty.
    if (build) build();
    engine.EndConstruction();
}

int Fallback(const RunOptions& options, const SceneBuilder& build) {
    if (options.headlessFallback) return options.headlessFallback();
    return RunHeadless(options.headlessSeconds, build);
}

} // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    // Each number must fill its whole side of the separator. For "2400x1080" x is 4, so the sides
    // are characters 0 to 3 and 5 to 8; "1x2x3" fails because the second number stops at the next
    // x.
    if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() || r2.ptr != b + text.size()) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    // Written only once the checks have passed: a failed parse leaves the caller's values
    // untouched.
    width = w;
    height = h;
    return true;
}

int RunHeadless(double seconds, const SceneBuilder& build) {
    AudioSystem::preferNullBackend = true;  // a virtual clock has nothing to play to
    Engine engine;
    NullBackend backend;
    auto& rs = engine.System<RenderSystem>();
    rs.SetBackend(&backend);
    Build(engine, build);
    HeadlessRunner(engine).RunFor(seconds);
    Log::Info(fmt::format("Headless run: {} frames, {} draw calls in the last frame", backend.Stats().frames,
                          backend.Stats().drawCalls));
    // The backend is declared after the engine and so destroyed first; without this the render
    // system would hold a dangling pointer during the engine's teardown.
    rs.SetBackend(nullptr);
    return 0;
}

int RenderScreenshot(const std::string& path, int frames, int width, int height, const SceneBuilder& build) {
    if (frames < 1) {
        Log::Error(fmt::format("Screenshot: frame count must be at least 1 (got {})", frames));
        return 1;
    }
    OffscreenRenderer target;
    if (!target.Open(width, height)) return 1;
    AudioSystem::preferNullBackend = true;  // pictures only: no sound device is opened
    // Stays 1 unless the PNG is written. The scope below destroys the engine while target is still
    // open.
    int code = 1;
    {
        Engine engine;
        auto& rs = engine.System<RenderSystem>();
        rs.SetBackend(&target.backend());
        rs.SetScreenSize(width, height);
        engine.System<InputSystem>().SetScreenSize(width, height);
        Build(engine, build);
        // Each frame is flushed before the next: with no swap to end a frame, the driver would
        // otherwise keep every frame's commands and buffers queued (half a megabyte a frame).
        HeadlessRunner runner(engine);
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            target.backend().Flush();
        }
        if (target.WritePng(path)) {
            Log::Info(fmt::format("Screenshot: wrote {} ({}x{}, {} frames, {} draw calls)", path, width, height, frames,
                                  target.backend().Stats().drawCalls));
            code = 0;
        }
        rs.SetBackend(nullptr);
    }
    return code;
}

int RunWindowed(const RunOptions& options, const SceneBuilder& build) {
    auto session = std::make_unique<WindowedSession>();
    // The fallback's result becomes the exit code.
    if (!session->Open(options, build)) return Fallback(options, build);
#ifdef __EMSCRIPTEN__
    // A page must not block: the browser calls each frame from then on, and this never returns.
    return RunBrowserLoop(std::move(session));
#else
    while (session->Step()) session->Throttle();
    session->Close();
    return 0;
#endif
}

} // namespace engine
