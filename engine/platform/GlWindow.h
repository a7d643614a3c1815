#pragma once
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Korvalen";
    int width = 1280;  // landscape by default
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;  // offscreen rendering: no window shown
    // Ask for a desktop GL 3.3 core context first (ES 3.0 is the default; the same shaders run
    // on both, which the tests check).
    bool preferDesktopGl = false;
};

// An SDL window with an OpenGL ES 3.0 context (a GL 3.3 core context where ES is not offered).
// SDL stays behind this class; the renderer only sees the current context.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Initialises SDL video if needed (it then stays up for the process) and opens the window;
    // false with an error line otherwise.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void Swap();
    // Size of the drawable surface in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    SDL_Window* Handle() const { return window_; }
    bool IsEs() const { return es_; }

    // The video driver SDL picked, and whether it can show anything to a person.
    static std::string VideoDriver();
    static bool DriverHasDisplay(const std::string& driver);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = true;
};

} // namespace engine
