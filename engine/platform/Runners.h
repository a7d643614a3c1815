#pragma once
#include "engine/platform/GlWindow.h"

#include <functional>
#include <string>

namespace engine {

// Authors the objects of the scene to show (called inside a construction pass).
using SceneBuilder = std::function<void()>;

struct RunOptions {
    WindowOptions window;
    double maxSeconds = 0.0;       // 0: until the window is closed
    double headlessSeconds = 5.0;  // length of the headless fallback run
    // Run instead of the scene headless when there is no display (its result is the exit code).
    std::function<int()> headlessFallback;
    // Window focus changes, reported as the app going to the background (false) or returning.
    std::function<void(bool focused)> onFocusChanged;
};

// Opens the window and runs the frame loop on the wall clock until the window closes. Without a
// display (no video device, or only SDL's offscreen/dummy drivers) it logs why and runs the
// scene headless for `headlessSeconds` of virtual time (or `headlessFallback`) instead. Returns the process exit code.
int RunWindowed(const RunOptions& options, const SceneBuilder& build);

// Runs the scene headless on a virtual clock at 60 frames per second (no window, no GL).
int RunHeadless(double seconds, const SceneBuilder& build);

// Renders `frames` frames of the scene at 60 frames per second of virtual time into an
// offscreen target of width × height and writes the last one to `path` as a PNG. Returns 0, or
// 1 with an error line.
int RenderScreenshot(const std::string& path, int frames, int width, int height, const SceneBuilder& build);

// Parses "WxH" (e.g. "2400x1080"); false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

} // namespace engine
