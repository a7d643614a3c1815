#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserLoop.h"

#include "engine/core/Log.h"
#include "engine/platform/WindowedSession.h"

#include <emscripten.h>

namespace engine {
namespace {

// Lives as long as the page: the browser calls into it until the tab goes away.
WindowedSession* g_session = nullptr;

void Frame(void*) {
    const double start = emscripten_get_now();
    const bool running = g_session->Step();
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
