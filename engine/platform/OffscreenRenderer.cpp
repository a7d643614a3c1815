/*
 * Pairs a hidden window's GL context with a backend drawing into a target of fixed size, and reads
 * the finished picture back as bytes or a PNG. Open must succeed before backend() is dereferenced.
 * The window opens first because the backend needs its context, and teardown runs the other way
 * round.
 */
#include "engine/platform/OffscreenRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

OffscreenRenderer::~OffscreenRenderer() { backend_.reset(); }  // GL objects go while the context lives

bool OffscreenRenderer::Open(int width, int height, bool preferDesktopGl) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error(fmt::format("Offscreen: bad size {}x{}", width, height));
        return false;
    }
    // Offscreen rendering never needs a display: ask SDL for its offscreen driver unless the
    // caller chose a driver explicitly.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    o.highDpi = false;
    o.preferDesktopGl = preferDesktopGl;
    if (!window_.Open(o)) return false;
    backend_ = std::make_unique<GlBackend>();
    // The || stops at the first failure, so no target is requested from a backend that did not
    // initialise.
    if (!backend_->Initialize() || !backend_->UseOffscreenTarget(width, height)) {
        backend_.reset();
        window_.Close();
        return false;
    }
    // Recorded only on success, since WritePng passes them on as the size of the captured picture.
    width_ = width;
    height_ = height;
    return true;
}

bool OffscreenRenderer::Capture(std::vector<uint8_t>& rgba) {
    int w = 0, h = 0;
    return backend_ && backend_->ReadPixels(w, h, rgba);
}

bool OffscreenRenderer::WritePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!Capture(rgba)) {
        Log::Error("Offscreen: nothing rendered to capture");
        return false;
    }
    return Texture::WritePng(path, width_, height_, rgba);
}

} // namespace engine
