#pragma once
// Helpers shared by the store tests: a private scratch folder per test and forked child
// processes that report to the parent over a pipe (so kills land at exact points, no sleeps).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("korvalen-store-") + (info ? info->name() : "x") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Files in the folder whose name starts with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(path_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A forked child process with a pipe each way. The child's body returns its exit code; it never
// returns into the test framework.
class ChildProcess {
public:
    // Channels the child body uses to talk to the parent.
    struct Channel {
        int toParent;
        int fromParent;
        bool Send(char c) const { return ::write(toParent, &c, 1) == 1; }
        // Blocks until the parent sends a byte; returns 0 when the parent closed the pipe.
        char Receive() const {
            char c = 0;
            return ::read(fromParent, &c, 1) == 1 ? c : 0;
        }
    };

    explicit ChildProcess(std::function<int(const Channel&)> body) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            int code = body(Channel{up[1], down[0]});
            ::_exit(code);
        }
        ::close(up[1]);
        ::close(down[0]);
        fromChild_ = up[0];
        toChild_ = down[1];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(fromChild_);
        ::close(toChild_);
    }

    // Blocks until the child sends a byte; 0 when it exited without sending.
    char Receive() const {
        char c = 0;
        return ::read(fromChild_, &c, 1) == 1 ? c : 0;
    }
    void Send(char c) const { ASSERT_EQ(::write(toChild_, &c, 1), 1); }

    void Kill() { ::kill(pid_, SIGKILL); }
    // Waits for the child to end and returns its wait status.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int fromChild_ = -1;
    int toChild_ = -1;
};

} // namespace storetest
