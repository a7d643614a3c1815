#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One running game per store file. Each running copy keeps its own copy of the values in memory
// and the last save wins, so a second copy on the same file could write back a balance from
// before the first copy's purchase. The game takes this lock before it starts and holds it to
// the end: an exclusive lock on "<store>.lock" beside the store. The operating system drops it
// when the process ends, however it ends, so a killed game never leaves a stale lock.
//
// Only the game takes it: the store itself still lets two processes share one file (its own
// locks keep the file valid), which tools and tests rely on. A memory-only store needs no lock.
// The browser build does not use it: the page lets one tab at a time start the game.
class StoreLock {
public:
    enum class State {
        Held,           // this process holds the lock
        HeldElsewhere,  // another running copy holds it: do not start
        NotNeeded,      // a memory-only store
        Unavailable,    // the lock file could not be made (logged): the game starts unguarded
    };

    explicit StoreLock(const std::filesystem::path& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    bool HeldElsewhere() const { return state_ == State::HeldElsewhere; }
    // What the second copy tells the player.
    std::string Refusal() const;

    static std::filesystem::path LockPathFor(const std::filesystem::path& storePath);

private:
    std::filesystem::path storePath_;
    int fd_ = -1;
    State state_ = State::NotNeeded;
};

} // namespace engine
