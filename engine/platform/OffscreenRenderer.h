#pragma once
#include "engine/platform/GlWindow.h"
#include "engine/render/gl/GlBackend.h"

#include <string>
#include <vector>

namespace engine {

// A hidden window with a GL context and a GL backend drawing into a fixed-size offscreen target:
// screenshots, the render smoke test and the frame benchmark. Uses SDL's offscreen video driver
// (EGL on Mesa), so it needs no X server or compositor.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();

    // Opens the context and the target; false with an error line when the machine has no GL.
    bool Open(int width, int height, bool preferDesktopGl = false);
    GlBackend& backend() { return *backend_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The last rendered frame, top row first.
    bool Capture(std::vector<uint8_t>& rgba);
    bool WritePng(const std::string& path);

private:
    GlWindow window_;
    std::unique_ptr<GlBackend> backend_;
    int width_ = 0, height_ = 0;
};

} // namespace engine
