#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowedSession.h"
#include "engine/render/RenderSystem.h"

#include <emscripten.h>

namespace engine {
namespace {

// Lives as long as the page: the browser calls into it until the tab goes away.
WindowedSession* g_session = nullptr;

// The cap on the canvas's pixels the page last applied (-1: none yet).
int g_screenCap = -1;

// The page draws the canvas at the screen's pixel ratio capped so that it is at most the
// renderer's maxScreenHeight pixels high (the graphics quality sets it); a change resizes the
// canvas, which the window sees as a resize before the next frame.
void ApplyScreenCap() {
    Engine* engine = g_session->engine();
    if (!engine) return;
    const int cap = engine->System<RenderSystem>().maxScreenHeight;
    if (cap == g_screenCap) return;
    g_screenCap = cap;
    EM_ASM({ if (typeof korvalenPixelRatio !== 'undefined') korvalenPixelRatio.setMaxHeight($0); }, cap);
}

void Frame(void*) {
    const double start = emscripten_get_now();
    const bool running = g_session->Step();
    if (running) ApplyScreenCap();
    // The page's glue times the frames (load to first frame, frame cost) without a debugger.
    EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, emscripten_get_now() - start);
    if (!running) {
        emscripten_cancel_main_loop();
        g_session->Close();
        Log::Info("App: the game stopped");
    }
}

} // namespace

int RunBrowserLoop(std::unique_ptr<WindowedSession> session) {
    g_session = session.release();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
    return 0;  // not reached: the browser runs the loop
}

} // namespace engine

// Called by the page when it is hidden or about to be closed. Animation frames stop for a hidden
// page, so the window's own focus-loss event would only be seen on return: the app's handler
// (which saves progress) runs here instead, at once.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalen_page_hidden() {
    using engine::g_session;
    if (g_session && g_session->options().onFocusChanged) g_session->options().onFocusChanged(false);
}
#endif
