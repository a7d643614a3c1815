/*
 * Opens a window with a GL context by trying two kinds of context in turn, keeping the first that
 * works. The window and context handles are shared state: opening sets both or leaves both null,
 * and closing clears them. Opening closes any previous window first, and the destructor closes
 * too. Swapping and size queries do nothing useful until a window is open, but may be called
 * without one.
 */
#include "engine/platform/GlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

GlWindow::~GlWindow() { Close(); }

std::string GlWindow::VideoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null while video is not initialised, and a std::string must not be built from
    // null.
    return d ? d : "";
}

bool GlWindow::DriverHasDisplay(const std::string& driver) {
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

bool GlWindow::Open(const WindowOptions& o) {
    Close();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(fmt::format("Window: no video device: {}", SDL_GetError()));
            return false;
        }
    }
    // Keep the GL library (and with it the driver) loaded for the rest of the process: unloading
    // and reloading it costs a tenth of a second per window, and a driver unloaded before exit
    // leaves its allocations unattributable to leak checkers.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    struct Attempt {
        int profile, major, minor;
        bool es;
    };
    const Attempt es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false};
    // With preferDesktopGl false this tries ES 3.0, then core 3.3; with it true, the reverse.
    const Attempt attempts[2] = {o.preferDesktopGl ? core : es, o.preferDesktopGl ? es : core};
    std::string lastError;
    for (const Attempt& a : attempts) {
        // Attributes must be set before the window is created, because SDL chooses its pixel
        // format from them; so each attempt builds a new window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            es_ = a.es;
            break;
        }
        // Copied before the window is destroyed, since later SDL calls may overwrite the error
        // text.
        lastError = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // A window without a context was destroyed above, so null here means both attempts failed; the
    // log shows the last error only.
    if (!window_) {
        Log::Error(fmt::format("Window: cannot create a GL ES 3 or GL 3.3 context: {}", lastError));
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    // In a browser the page's animation frames pace the loop; there is no swap interval to set.
    if (o.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
#endif
    return true;
}

void GlWindow::Close() {
    // The context goes before its window, and nulling both makes a repeated call harmless.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void GlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlWindow::DrawableSize(int& w, int& h) const {
    // A closed window reports 0 by 0.
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

} // namespace engine
