/*
 * The constructor settles the outcome once: it opens a side file, tries to lock it without
 * waiting, and records a State that later calls only read. The descriptor stays open only when the
 * lock is held, because closing it gives the lock up.
 */
#include "engine/store/StoreLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path StoreLock::LockPathFor(const std::filesystem::path& storePath) {
    // Appends to the whole name instead of replacing the extension, so store.db gives
    // store.db.lock.
    return std::filesystem::path(storePath.string() + ".lock");
}

StoreLock::StoreLock(const std::filesystem::path& storePath) : storePath_(storePath) {
    if (storePath.empty() || storePath == ":memory:") return;
    const std::filesystem::path lockPath = LockPathFor(storePath);
    std::error_code ec;
    // The error code goes unread because a missing folder makes the open below fail, which is
    // logged there.
    if (lockPath.has_parent_path()) std::filesystem::create_directories(lockPath.parent_path(), ec);
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Log::Error(fmt::format("StoreLock: cannot make {} ({}); starting without the one-copy guard",
                               lockPath.string(), std::strerror(errno)));
        state_ = State::Unavailable;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Copied before close(), which may overwrite errno.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
        return;
    }
    Log::Error(fmt::format("StoreLock: cannot lock {} ({}); starting without the one-copy guard", lockPath.string(),
                           std::strerror(err)));
    state_ = State::Unavailable;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

std::string StoreLock::Refusal() const {
    return fmt::format("Korvalen is already running with the progress in {}. Close that copy to play here.",
                       storePath_.string());
}

} // namespace engine
