#pragma once
#ifdef __EMSCRIPTEN__
#include <memory>

namespace engine {

class WindowedSession;

// Hands an open session to the browser, which runs one frame per animation frame from then on
// (a page that loops by itself never draws). Does not return: the browser owns the loop for the
// life of the page.
int RunBrowserLoop(std::unique_ptr<WindowedSession> session);

} // namespace engine
#endif
