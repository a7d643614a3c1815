#pragma once

namespace engine {

// In a browser the store's file lives in memory (Emscripten's file system) and is copied to the
// browser's persistent storage (IndexedDB, mounted by the page before the game starts). This
// makes every file sync SQLite asks for wait until that copy has landed, so a committed save -
// and so a Save() that reports success - survives a reload or a closed tab. A copy that fails
// fails the sync, and with it the commit: Save() then reports the error and keeps its changes
// pending.
//
// Install() wraps SQLite's default file system once per process; it does nothing outside the
// browser build.
class WebPersistence {
public:
    static void Install();
    // Number of copies to persistent storage so far, and how many of them failed.
    static int Flushes();
    static int Failures();
};

} // namespace engine
