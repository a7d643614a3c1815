#include "engine/platform/WindowedSession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

WindowedSession::WindowedSession() = default;

WindowedSession::~WindowedSession() { Close(); }

bool WindowedSession::Open(const RunOptions& options, const SceneBuilder& build) {
    Close();
    options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(fmt::format("No display ({}): running headless instead", SDL_GetError()));
        return false;
    }
    const std::string driver = GlWindow::VideoDriver();
    if (!GlWindow::DriverHasDisplay(driver)) {
        Log::Info(fmt::format("No display (video driver '{}'): running headless instead", driver));
        return false;
    }
    window_ = std::make_unique<GlWindow>();
    if (!window_->Open(options.window)) {
        window_.reset();
        Log::Info("No usable GL display: running headless instead");
        return false;
    }
    backend_ = std::make_unique<GlBackend>();
    if (!backend_->Initialize()) {
        Close();
        Log::Info("The GL device cannot run our shaders: running headless instead");
        return false;
    }
    engine_ = std::make_unique<Engine>();
    auto& rs = engine_->System<RenderSystem>();
    rs.SetBackend(backend_.get());
    // Created before the loop: the pump injects into it from outside the engine's hooks.
    auto& input = engine_->System<InputSystem>();
    // Opens the sound device now (or says why it plays silently) rather than at the first sound.
    engine_->System<AudioSystem>().backend();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    rs.SetScreenSize(w, h);
    input.SetScreenSize(w, h);
    pump_ = std::make_unique<SdlEventPump>(*window_, input);
    pump_->onFocusChanged = options.onFocusChanged;
    build_ = build;
    built_ = false;
    elapsed_ = 0.0;
    return true;
}

bool WindowedSession::Step() {
    if (!engine_) return false;
    if (!built_) {
        // The first scene is built inside the first frame rather than in Open, so that in a
        // browser everything the game does (a first launch writes the store) runs from a frame
        // the browser called, never from main().
        built_ = true;
        engine_->BeginConstruction();
        if (build_) build_();
        engine_->EndConstruction();
        build_ = nullptr;
        last_ = SDL_GetPerformanceCounter();
    }
    if (!pump_->Poll()) return false;
    auto& rs = engine_->System<RenderSystem>();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w > 0 && h > 0 && (w != rs.screenWidth() || h != rs.screenHeight())) {
        rs.SetScreenSize(w, h);
        engine_->System<InputSystem>().SetScreenSize(w, h);
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    frameStart_ = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(frameStart_ - last_) / freq;
    last_ = frameStart_;
    engine_->Frame(dt);
    window_->Swap();
    elapsed_ += dt;
    return !(options_.maxSeconds > 0.0 && elapsed_ >= options_.maxSeconds);
}

void WindowedSession::Throttle() {
    if (SDL_GL_GetSwapInterval() != 0) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    // SDL_Delay takes whole milliseconds: after 3 ms of work 5.33 ms remain and 5 are requested.
    if (spent < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 120.0 - spent) * 1000.0));
}

void WindowedSession::Close() {
    // The pump goes first because it refers to both the window and the engine's input system.
    pump_.reset();
    if (engine_) engine_->System<RenderSystem>().SetBackend(nullptr);
    engine_.reset();
    backend_.reset();
    if (window_) window_->Close();
    window_.reset();
}

} // namespace engine
