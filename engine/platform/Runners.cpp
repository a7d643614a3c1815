#include "engine/platform/Runners.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/platform/SdlEventPump.h"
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
    if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() || r2.ptr != b + text.size()) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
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
    int code = 1;
    {
        Engine engine;
        auto& rs = engine.System<RenderSystem>();
        rs.SetBackend(&target.backend());
        rs.SetScreenSize(width, height);
        engine.System<InputSystem>().SetScreenSize(width, height);
        Build(engine, build);
        HeadlessRunner(engine).Step(frames);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(fmt::format("No display ({}): running the headless demo instead", SDL_GetError()));
        return Fallback(options, build);
    }
    const std::string driver = GlWindow::VideoDriver();
    if (!GlWindow::DriverHasDisplay(driver)) {
        Log::Info(fmt::format("No display (video driver '{}'): running the headless demo instead", driver));
        return Fallback(options, build);
    }
    GlWindow window;
    if (!window.Open(options.window)) {
        Log::Info("No usable GL display: running the headless demo instead");
        return Fallback(options, build);
    }
    auto backend = std::make_unique<GlBackend>();
    if (!backend->Initialize()) {
        window.Close();
        Log::Info("The GL device cannot run our shaders: running the headless demo instead");
        return Fallback(options, build);
    }
    {
        Engine engine;
        auto& rs = engine.System<RenderSystem>();
        rs.SetBackend(backend.get());
        // Created before the loop: the pump injects into it from outside the engine's hooks.
        auto& input = engine.System<InputSystem>();
        // Opens the sound device now (or says why it plays silently) rather than at the first sound.
        engine.System<AudioSystem>().backend();
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        rs.SetScreenSize(w, h);
        input.SetScreenSize(w, h);
        SdlEventPump pump(window, input);
        pump.onFocusChanged = options.onFocusChanged;
        Build(engine, build);
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double elapsed = 0.0;
        while (pump.Poll()) {
            window.DrawableSize(w, h);
            if (w > 0 && h > 0 && (w != rs.screenWidth() || h != rs.screenHeight())) {
                rs.SetScreenSize(w, h);
                input.SetScreenSize(w, h);
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = static_cast<double>(now - last) / freq;
            last = now;
            engine.Frame(dt);
            window.Swap();
            // Without vsync (some drivers and virtual displays ignore it) cap the loop near 120
            // frames a second instead of spinning a core for frames nobody sees.
            if (SDL_GL_GetSwapInterval() == 0) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                if (spent < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 120.0 - spent) * 1000.0));
            }
            elapsed += dt;
            if (options.maxSeconds > 0.0 && elapsed >= options.maxSeconds) break;
        }
        rs.SetBackend(nullptr);
    }
    backend.reset();
    window.Close();
    return 0;
}

} // namespace engine
