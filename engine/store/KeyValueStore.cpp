#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

// Stamped into the file header so another program's database is recognised as not ours.
constexpr int kApplicationId = 0x4B4F5256;
constexpr int kSchemaVersion = 1;
// How long a save waits for another running copy of the game to finish its own save.
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kMemoryPath = ":memory:";

// Errors that mean the file's contents are not a store we can read, as opposed to errors of
// access (locked, no permission, disk gone) where the file must be left alone.
bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_RANGE;
}

const char* TypeName(const KeyValueStore::Value& v) {
    switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
    }
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::unique_ptr<KeyValueStore>& MainSlot() {
    static std::unique_ptr<KeyValueStore> slot;
    return slot;
}

// Runs one statement that returns at most one row and hands back its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// Repeats `op` while another connection holds the lock, for up to the busy timeout. For the few
// steps where SQLite gives up at once instead of calling its busy handler.
template <typename Op>
int RetryWhileBusy(Op op) {
    constexpr int kPauseMs = 2;
    int rc = op();
    for (int waited = 0; ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) &&
                         waited < kBusyTimeoutMs;
         waited += kPauseMs) {
        sqlite3_sleep(kPauseMs);
        rc = op();
    }
    return rc;
}

} // namespace

// ---- construction ---------------------------------------------------------------------------

KeyValueStore::KeyValueStore(const std::filesystem::path& path) { Open(path); }

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->OpenMemory();
    return store;
}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Open(const std::filesystem::path& path) {
    Close();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
    notSavedLogged_ = false;
    if (path.empty() || path == kMemoryPath) {
        OpenMemory();
        return;
    }
    OpenFile(path);
}

void KeyValueStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
}

void KeyValueStore::OpenMemory() {
    path_.clear();
    bool corrupt = false;
    std::string reason = TryOpen(kMemoryPath, corrupt);
    if (!reason.empty()) Log::Error("KeyValueStore: cannot create a memory store: " + reason);
}

void KeyValueStore::OpenFile(const std::filesystem::path& path) {
    path_ = path;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    bool corrupt = false;
    std::string reason = TryOpen(path, corrupt);
    if (reason.empty()) {
        persistent_ = true;
        return;
    }
    Close();
    values_.clear();
    if (corrupt) {
        MoveAside(reason);
        reason = TryOpen(path, corrupt);
        if (reason.empty()) {
            persistent_ = true;
            return;
        }
        Close();
        values_.clear();
    }
    // The file is there but out of reach (locked, no permission, no disk): leave it untouched and
    // let the game run on defaults in memory.
    Log::Error(fmt::format("KeyValueStore: cannot open {} ({}); progress will not be saved this run",
                           path.string(), reason));
    bool ignored = false;
    TryOpen(kMemoryPath, ignored);
    path_ = path;
}

std::string KeyValueStore::TryOpen(const std::filesystem::path& path, bool& corrupt) {
    corrupt = false;
    auto fail = [&](int rc, const std::string& what) {
        corrupt = IsCorruption(rc);
        return fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    };
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // One statement, so one snapshot: read separately, the header could be seen half-way through
    // another copy of the game creating the file, and a good file would look foreign.
    long long appId = 0, version = 0, objects = 0;
    rc = RetryWhileBusy([&] {
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db_,
                                   "SELECT (SELECT application_id FROM pragma_application_id),"
                                   " (SELECT user_version FROM pragma_user_version),"
                                   " (SELECT count(*) FROM sqlite_master)",
                                   -1, &st, nullptr);
        if (r == SQLITE_OK && (r = sqlite3_step(st)) == SQLITE_ROW) {
            appId = sqlite3_column_int64(st, 0);
            version = sqlite3_column_int64(st, 1);
            objects = sqlite3_column_int64(st, 2);
            r = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return r;
    });
    if (rc != SQLITE_OK) return fail(rc, "header");
    const bool fresh = appId == 0 && version == 0 && objects == 0;
    const bool memory = path == kMemoryPath;

    // Everything up to here only reads: a file that turns out not to be ours is moved aside
    // exactly as it was found.
    if (!fresh) {
        if (appId != kApplicationId || version != kSchemaVersion) {
            corrupt = true;
            return fmt::format("not a Korvalen store (application id {}, schema version {})", appId,
                               version);
        }
        // Our header but no usable table (a plain SQL error here) is a damaged file too.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            std::string reason = fail(rc, "schema");
            corrupt = corrupt || (rc & 0xff) == SQLITE_ERROR;
            return reason;
        }
        std::string check;
        rc = QueryText(db_, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return fail(rc, "integrity check");
        if (check != "ok") {
            corrupt = true;
            // The report spans lines; the log wants one.
            std::replace(check.begin(), check.end(), '\n', ' ');
            return "integrity check: " + check;
        }
    }

    if (!memory) {
        // WAL: a save appends to the log and commits with one checksummed frame, so a kill in the
        // middle leaves frames that are ignored on the next open. FULL syncs the log at every
        // commit, so a completed save also outlives a power cut, not only a killed process.
        // Switching a new file to WAL needs a moment of exclusive access, and SQLite reports a
        // second copy of the game opening the same file then as busy without waiting for it.
        std::string mode;
        rc = RetryWhileBusy([&] { return QueryText(db_, "PRAGMA journal_mode=WAL", mode); });
        if (rc != SQLITE_OK) return fail(rc, "journal mode");
        if (mode != "wal") return fmt::format("journal mode stayed '{}'", mode);
        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
    }

    if (fresh) {
        // A new (or empty) file. Another copy of the game may be creating it at the same moment,
        // so the creation takes the write lock and tolerates finding the table already there.
        const std::string create = fmt::format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id={};"
            "PRAGMA user_version={};"
            "COMMIT;",
            kApplicationId, kSchemaVersion);
        rc = RetryWhileBusy([&] {
            int r = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
            if (r != SQLITE_OK && !sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        });
        if (rc != SQLITE_OK) {
            std::string reason = fail(rc, "create");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return reason;
        }
    }

    // Each value keeps SQLite's own storage class (the column has no declared type): INTEGER,
    // REAL or TEXT tell int, float and string apart.
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                            &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    return LoadRows(corrupt);
}

std::string KeyValueStore::LoadRows(bool& corrupt) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        corrupt = IsCorruption(rc) || (rc & 0xff) == SQLITE_ERROR;
        return fmt::format("schema: {}", sqlite3_errmsg(db_));
    }
    int skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_[key] = static_cast<int>(v);
                continue;
            }
            break;
        }
        case SQLITE_FLOAT: values_[key] = static_cast<float>(sqlite3_column_double(st, 1)); continue;
        case SQLITE_TEXT:
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            continue;
        default: break;
        }
        if (skipped++ == 0) firstSkipped = key;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        corrupt = IsCorruption(rc);
        values_.clear();
        return fmt::format("read: {}", sqlite3_errmsg(db_));
    }
    if (skipped > 0)
        Log::Error(fmt::format("KeyValueStore: ignored {} unreadable value(s) in {} (first key '{}'); "
                               "their defaults apply",
                               skipped, path_.string(), firstSkipped));
    return {};
}

void KeyValueStore::MoveAside(const std::string& reason) {
    std::string base = path_.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = fmt::format("{}-{}", base, n);

    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error(fmt::format("KeyValueStore: {} is unreadable ({}) and could not be moved to {} "
                               "({}); starting with defaults",
                               path_.string(), reason, aside, ec.message()));
        return;
    }
    // The log and index files belong to the old contents: a fresh store must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path_.string() + suffix;
        std::error_code sideEc;
        if (std::filesystem::exists(side, sideEc))
            std::filesystem::rename(side, aside + suffix, sideEc);
    }
    Log::Error(fmt::format("KeyValueStore: {} is unreadable ({}); moved it to {} and starting with "
                           "defaults",
                           path_.string(), reason, aside));
}

// ---- values ---------------------------------------------------------------------------------

template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue, const char* typeName) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    Log::Error(fmt::format("KeyValueStore: '{}' holds a {}, read as {}; using the default", key,
                           TypeName(it->second), typeName));
    return defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue, "int");
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue, "float");
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue), "string");
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
    else it->second = value;
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would read back as a missing value after a restart.
    if (std::isnan(value)) {
        Log::Error(fmt::format("KeyValueStore: refused to store NaN under '{}'", key));
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool KeyValueStore::HoldsInt(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

// ---- saving ---------------------------------------------------------------------------------

bool KeyValueStore::NotSaved(const char* why) {
    if (!notSavedLogged_) {
        notSavedLogged_ = true;
        Log::Error(fmt::format("KeyValueStore: progress is not being saved: {} {}; changes stay in "
                               "memory this run",
                               path_.string(), why));
    }
    return false;
}

bool KeyValueStore::Save() {
    // A memory store by choice has an empty path and saves happily; one that fell back to memory
    // keeps the path it could not open.
    if (!path_.empty() && !persistent_) return NotSaved("could not be opened");
    if (persistent_ && db_) {
        // Writes to a file deleted under us would land in an unlinked inode and vanish at exit.
        int moved = 0;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
            persistent_ = false;
            return NotSaved("was deleted or moved while the game ran");
        }
    }
    if (!HasPendingChanges()) return true;
    if (!db_) return false;

    auto failed = [&](const char* what) {
        Log::Error(fmt::format("KeyValueStore: save to {} failed ({}: {}); the changes stay pending",
                               path_.empty() ? std::string(kMemoryPath) : path_.string(), what,
                               sqlite3_errmsg(db_)));
        sqlite3_reset(upsert_);
        sqlite3_reset(erase_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    // IMMEDIATE takes the write lock up front, so two copies of the game queue behind the busy
    // timeout instead of failing half-way with a lock upgrade error.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("begin");
    if (clearAll_ && sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("clear");

    int written = 0;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? upsert_ : erase_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int64(st, 2, *i);
            else if (const float* f = std::get_if<float>(&*value)) sqlite3_bind_double(st, 2, *f);
            else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return failed("write");
        ++written;
        if (progressHook_) progressHook_(written);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("commit");
    pending_.clear();
    clearAll_ = false;
    return true;
}

// ---- the process-wide store -----------------------------------------------------------------

std::filesystem::path KeyValueStore::DefaultPath() {
    std::string overridden = EnvOrEmpty("KORVALEN_STORE");
    if (!overridden.empty()) return overridden;
    // XDG says a relative value is invalid and must be ignored.
    std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "korvalen" / "store.db";
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "korvalen" / "store.db";
    return std::filesystem::path("korvalen-store.db");
}

KeyValueStore& KeyValueStore::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<KeyValueStore>(DefaultPath());
    return *slot;
}

void KeyValueStore::SetMain(std::unique_ptr<KeyValueStore> store) { MainSlot() = std::move(store); }

void KeyValueStore::SaveMainIfOpen() {
    if (auto& slot = MainSlot()) slot->Save();
}

} // namespace engine
