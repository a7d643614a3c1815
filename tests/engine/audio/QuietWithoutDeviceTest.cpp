#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The audio library chooses its drivers once per process, and this test binary has already
// chosen the silent one; so the case runs in a child: this same binary started again with the
// variable below, which opens the game's audio the way the game does and exits before any test.
constexpr const char* kProbeVariable = "KORVALEN_AUDIO_PROBE";

class ProbeInChild : public ::testing::Environment {
public:
    void SetUp() override {
        if (!std::getenv(kProbeVariable)) return;
        {
            Engine engine;
            AudioSystem::Get().backend();
        }
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    }
};
[[maybe_unused]] ::testing::Environment* const kProbe = ::testing::AddGlobalTestEnvironment(new ProbeInChild);

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    return out;
}

// With no sound card (the driver the library probes finds no device; here, an empty sound system
// configuration), the game says so in one line and carries on silently: none of the library's
// own error lines reach the terminal.
TEST(AudioWithoutDevice, FallsBackToSilenceWithOneLine) {
    std::string configPath = (std::filesystem::temp_directory_path() / "korvalen-no-sound-XXXXXX").string();
    std::vector<char> config(configPath.begin(), configPath.end());
    config.push_back('\0');
    const int cfd = mkstemp(config.data());
    ASSERT_GE(cfd, 0);
    close(cfd);  // empty: no card, no default output
    // Everything the child needs is prepared before the fork: after it, only exec.
    std::vector<std::string> env = {std::string(kProbeVariable) + "=1", "ALSOFT_DRIVERS=alsa",
                                    std::string("ALSA_CONFIG_PATH=") + config.data()};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("ALSOFT_DRIVERS=", 0) == 0 || v.rfind("ALSA_CONFIG_PATH=", 0) == 0 || v.rfind("KORVALEN_AUDIO=", 0) == 0)
            continue;
        env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=AudioClip.ToneHasTheAskedLength";
    char* argv[] = {self.data(), filter.data(), nullptr};
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execve(self.c_str(), argv, envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    const std::string stdoutText = ReadAll(out[0]);
    const std::string stderrText = ReadAll(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    unlink(config.data());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(stderrText, "");
    std::vector<std::string> audioLines;
    std::istringstream lines(stdoutText);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("audio", 0) == 0 || line.rfind("error", 0) == 0 || line.find("ALSA") != std::string::npos)
            audioLines.push_back(line);
    EXPECT_EQ(audioLines, std::vector<std::string>{"audio: no sound device; sounds are tracked but not heard"})
        << stdoutText;
}

} // namespace
