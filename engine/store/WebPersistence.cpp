#include "engine/store/WebPersistence.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/Log.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <fmt/format.h>

// Waits (the call stack is suspended and the page keeps running) until Emscripten's file system
// has been copied to IndexedDB. Returns 0, or 1 with the reason in the page's console.
EM_ASYNC_JS(int, korvalen_persist_files, (), {
    return await new Promise(function(resolve) {
        FS.syncfs(false, function(err) {
            if (err) console.warn('korvalen: copying the store to IndexedDB failed: ' + err);
            resolve(err ? 1 : 0);
        });
    });
});

namespace engine {
namespace {

int g_flushes = 0, g_failures = 0;
sqlite3_vfs g_vfs;
sqlite3_vfs* g_base = nullptr;

// SQLite's unix layer hands every file one of a few method tables. Each gets a copy whose sync
// also persists; the original sync stays the first step.
struct Patched {
    const sqlite3_io_methods* original = nullptr;
    sqlite3_io_methods copy{};
};
Patched g_patched[8];

const Patched* FindPatched(sqlite3_file* f) {
    for (const Patched& p : g_patched)
        if (&p.copy == f->pMethods) return &p;
    return nullptr;
}

int SyncAndPersist(sqlite3_file* f, int flags) {
    const Patched* p = FindPatched(f);
    int rc = p ? p->original->xSync(f, flags) : SQLITE_IOERR_FSYNC;
    if (rc != SQLITE_OK) return rc;
    ++g_flushes;
    if (korvalen_persist_files() != 0) {
        ++g_failures;
        Log::Error("KeyValueStore: the browser refused to keep the store (storage full or blocked?)");
        return SQLITE_IOERR_FSYNC;
    }
    return SQLITE_OK;
}

const sqlite3_io_methods* PatchedFor(const sqlite3_io_methods* original) {
    for (Patched& p : g_patched) {
        if (p.original == original) return &p.copy;
        if (!p.original) {
            p.original = original;
            p.copy = *original;
            p.copy.xSync = SyncAndPersist;
            return &p.copy;
        }
    }
    return nullptr;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    int rc = g_base->xOpen(g_base, name, file, flags, outFlags);
    if (rc == SQLITE_OK && file->pMethods) {
        if (const sqlite3_io_methods* m = PatchedFor(file->pMethods)) {
            file->pMethods = m;
        } else {
            file->pMethods->xClose(file);
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
    }
    return rc;
}

} // namespace

void WebPersistence::Install() {
    if (g_base) return;
    sqlite3_initialize();
    g_base = sqlite3_vfs_find(nullptr);
    if (!g_base) {
        Log::Error("KeyValueStore: SQLite has no file system; saves will not persist");
        return;
    }
    g_vfs = *g_base;
    g_vfs.zName = "korvalen-persist";
    g_vfs.xOpen = Open;
    const int rc = sqlite3_vfs_register(&g_vfs, 1);
    if (rc != SQLITE_OK) Log::Error(fmt::format("KeyValueStore: cannot install the browser file system ({})", rc));
}

int WebPersistence::Flushes() { return g_flushes; }
int WebPersistence::Failures() { return g_failures; }

} // namespace engine

#else

namespace engine {
void WebPersistence::Install() {}
int WebPersistence::Flushes() { return 0; }
int WebPersistence::Failures() { return 0; }
} // namespace engine

#endif
