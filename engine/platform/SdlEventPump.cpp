/*
 * Turns SDL's queued events into calls on the engine's input. Poll empties the queue through
 * Handle, which converts positions and key codes and passes them on. Handle keeps state between
 * events: the focus last reported, the small id given to each finger that is down, and the fingers
 * cancelled by a loss of focus, whose remaining events must be swallowed.
 */
#include "engine/platform/SdlEventPump.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/GlWindow.h"

#include <SDL.h>

namespace engine {

KeyCode SdlEventPump::MapKey(int k) {
    // Works by offset, so KeyCode's letters, like its digits below, must stay consecutive and in
    // order: SDLK_c is 2 past SDLK_a and gives A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}

// Mouse coordinates come in window points; the game works in drawable pixels, which differ on
// high-DPI screens.
float SdlEventPump::ScaleX() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (!window_.Handle()) return 1.0f;
    SDL_GetWindowSize(window_.Handle(), &ww, &wh);
    window_.DrawableSize(dw, dh);
    // A window 1280 points wide with a 2560 pixel surface gives 2. A zero width gives 1 instead of
    // a division by zero.
    return ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
}

float SdlEventPump::ScaleY() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (!window_.Handle()) return 1.0f;
    SDL_GetWindowSize(window_.Handle(), &ww, &wh);
    window_.DrawableSize(dw, dh);
    return wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
}

int SdlEventPump::FingerIndex(int64_t finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The smallest id not in use, so ids stay small and are reused like a phone's.
        id = 0;
        // The break skips the increment, so id stays on the free value. With 0 and 2 in use, 0 is
        // taken, 1 is not, and the result is 1.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [f, i] : fingers_) taken = taken || i == id;
            if (!taken) break;
        }
        fingers_[finger] = id;
    }
    // Erased only after id was read, so the lift itself still carries the finger's id, which is
    // then free for the next press.
    if (release) fingers_.erase(finger);
    return id;
}

bool SdlEventPump::Handle(const SDL_Event& e) {
    int dw = 0, dh = 0;
    window_.DrawableSize(dw, dh);
    const float h = static_cast<float>(dh);
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            const bool now = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Only a real change gets through, so a repeated focus event neither releases input
            // nor calls the handler again.
            if (now != focused_) {
                focused_ = now;
                input_.ReportFocus(now);
                if (!now) {
                    input_.ReleaseAll();
                    // The fingers must be copied before the map is cleared, or their later events
                    // would be given new ids as if freshly pressed.
                    for (const auto& [finger, id] : fingers_) cancelledFingers_.insert(finger);
                    fingers_.clear();
                }
                Log::Info(now ? "App: returned to the foreground" : "App: went to the background");
                if (onFocusChanged) onFocusChanged(now);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // SDL's y grows downwards, hence the subtraction from the height. At scale 2 on a surface
        // 1440 high, a click at (100, 50) arrives as (200, 1340).
        if (e.type == SDL_MOUSEBUTTONDOWN) input_.InjectPointerDown(e.button.x * ScaleX(), h - e.button.y * ScaleY());
        else input_.InjectPointerUp(e.button.x * ScaleX(), h - e.button.y * ScaleY());
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input_.InjectPointerMove(e.motion.x * ScaleX(), h - e.motion.y * ScaleY());
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window, top-left origin.
        const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        const auto sdlFinger = static_cast<int64_t>(e.tfinger.fingerId);
        if (auto stale = cancelledFingers_.find(sdlFinger); stale != cancelledFingers_.end()) {
            // The rest of a finger cancelled by focus loss; a new press with its id starts afresh.
            if (phase != TouchPhase::Began) {
                if (phase == TouchPhase::Ended) cancelledFingers_.erase(stale);
                break;
            }
            // A new press ends the cancellation and goes on to get an id like any other finger.
            cancelledFingers_.erase(stale);
        }
        const int id = FingerIndex(sdlFinger, phase == TouchPhase::Ended);
        input_.InjectTouch(id, phase, e.tfinger.x * dw, h - e.tfinger.y * h);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key is reported down once, not again for each auto-repeat.
        if (e.key.repeat) break;
        if (const KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) input_.InjectKey(k, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT: input_.InjectText(e.text.text); break;
    default: break;
    }
    return true;
}

bool SdlEventPump::Poll() {
    SDL_Event e;
    // In the loop Handle comes before && so that it still runs after a quit request: the rest of
    // the queue is drained, and running stays false.
    bool running = true;
    while (SDL_PollEvent(&e)) running = Handle(e) && running;
    return running;
}

} // namespace engine
