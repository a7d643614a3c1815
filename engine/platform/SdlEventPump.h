#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>

union SDL_Event;

namespace engine {

class GlWindow;
class InputSystem;
enum class KeyCode : int;

// Drains SDL's event queue once per frame: quit requests; window focus (the app going to the
// background and back, which also cancels every held key, button and finger, pressed earlier in
// the same batch included); and mouse, finger, key
// and text events, converted to drawable pixels with y upwards and injected into the engine's
// input. Mouse events SDL synthesises from touches are skipped, since the fingers are reported
// themselves.
class SdlEventPump {
public:
    SdlEventPump(GlWindow& window, InputSystem& input) : window_(window), input_(input) {}

    std::function<void(bool focused)> onFocusChanged;

    // False once the window was asked to close.
    bool Poll();
    // Handles one event (Poll's body; tests feed events through it directly).
    bool Handle(const SDL_Event& e);
    bool focused() const { return focused_; }

    static KeyCode MapKey(int sdlKeycode);

private:
    float ScaleX() const;
    float ScaleY() const;
    int FingerIndex(int64_t sdlFinger, bool release);

    GlWindow& window_;
    InputSystem& input_;
    bool focused_ = true;
    std::map<int64_t, int> fingers_;
    // Fingers down when focus was lost: already cancelled, so their later motion and lift are
    // dropped instead of being read as another finger's.
    std::set<int64_t> cancelledFingers_;
};

} // namespace engine
