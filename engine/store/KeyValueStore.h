#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent progress: typed int / float / string values by string key.
//
// Reads and writes go to an in-memory copy, so a Set is visible to the next Get at once. Nothing
// reaches the disk until Save(), which writes every pending change in one SQLite transaction: a
// save either lands whole or not at all, even if the process is killed half-way. Unsaved changes
// die with the process.
//
// A file that is not a store we can read (random bytes, truncated, another program's database) is
// never deleted: it is renamed to "<name>.corrupt-<timestamp>" with one error line and the game
// starts from the defaults. Two processes may share one file; SQLite's locks keep it valid and
// the last save of a key wins. The game itself runs one copy per file (StoreLock).
//
// Used from the game thread only. Game code reaches the process-wide store through Main():
//     int coins = engine::KeyValueStore::Main().GetInt("Coins", 100);
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens (or creates) the store file at `path`, creating missing folders. An empty path or
    // ":memory:" gives a memory-only store.
    explicit KeyValueStore(const std::filesystem::path& path);
    // Creates a store that lives in memory only: Save() works but nothing outlives the object.
    static std::unique_ptr<KeyValueStore> InMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Switches to another file. Unsaved changes made to the previous file are dropped.
    void Open(const std::filesystem::path& path);

    // Stored value of `key`, or `defaultValue` when the key is absent. A key holding another type
    // also yields the default, with an error line.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Sets `key` (replacing a value of any type). Visible at once; durable after Save().
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored faithfully, so it is refused with an error line (the old value stays).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    // True when `key` holds an int (a read that would not fall back to the default).
    bool HoldsInt(std::string_view key) const;
    // Removes one key / every key. Durable after Save(), like a Set.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. Returns false (with an error line) when the
    // disk refused it; the changes then stay pending for the next Save(). Also false when nothing
    // can reach the disk: the file could not be opened (the store runs in memory), or it was
    // deleted while the game ran. That is logged once per opened file, not at every save.
    bool Save();
    // True when some change has not been saved yet.
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

    // The file this store reads and writes; empty for a memory-only store.
    const std::filesystem::path& Path() const { return path_; }
    // False when the file could not be opened at all, or was found deleted at a save; the store
    // then runs in memory only.
    bool IsPersistent() const { return persistent_; }

    // Called during Save() after each written row with the count written so far. Lets tests stop
    // a process in the middle of a save; not for game code.
    void SetSaveProgressHook(std::function<void(int rowsWritten)> hook) { progressHook_ = std::move(hook); }

    // The store file the game uses: $KORVALEN_STORE if set (":memory:" keeps the sim and tests
    // off the player's progress), else $XDG_DATA_HOME/korvalen/store.db, else
    // $HOME/.local/share/korvalen/store.db.
    static std::filesystem::path DefaultPath();
    // The process-wide store, opened from DefaultPath() on first use.
    static KeyValueStore& Main();
    // Replaces the process-wide store (tests, the sim); nullptr closes it so the next Main()
    // opens DefaultPath() again.
    static void SetMain(std::unique_ptr<KeyValueStore> store);
    // Saves the process-wide store if it has been opened. For the platform's quit and
    // focus-loss handlers, which must not open a store just to save nothing.
    static void SaveMainIfOpen();

private:
    KeyValueStore() = default;
    void OpenFile(const std::filesystem::path& path);
    void OpenMemory();
    void Close();
    // Opens the connection, checks it is our store and loads it. Returns an empty string on
    // success, else the reason; `corrupt` tells whether the file itself is at fault.
    std::string TryOpen(const std::filesystem::path& path, bool& corrupt);
    std::string LoadRows(bool& corrupt);
    void MoveAside(const std::string& reason);
    // Save() when nothing can reach the disk: false, with one error line per opened file.
    bool NotSaved(const char* why);
    template <typename T>
    T Get(std::string_view key, T defaultValue, const char* typeName) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool persistent_ = false;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last save: a value to write, or nullopt to delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearAll_ = false;
    bool notSavedLogged_ = false;
    std::function<void(int)> progressHook_;
};

} // namespace engine
