#include "engine/platform/SdlEventPump.h"

#include "engine/core/Log.h"
#include "engine/platform/GlWindow.h"

#include <SDL.h>

namespace engine {

bool SdlEventPump::Poll() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool now = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (now != focused_) {
                    focused_ = now;
                    Log::Info(now ? "App: returned to the foreground" : "App: went to the background");
                    if (onFocusChanged) onFocusChanged(now);
                }
            }
            break;
        default: break;
        }
    }
    (void)window_;
    return running;
}

} // namespace engine
