#pragma once
#include <functional>

namespace engine {

class GlWindow;

// Drains SDL's event queue once per frame: quit requests, window focus (the app going to the
// background and back), and pointer, touch and key events handed on to the engine's input.
class SdlEventPump {
public:
    explicit SdlEventPump(GlWindow& window) : window_(window) {}

    std::function<void(bool focused)> onFocusChanged;

    // False once the window was asked to close.
    bool Poll();
    bool focused() const { return focused_; }

private:
    GlWindow& window_;
    bool focused_ = true;
};

} // namespace engine
