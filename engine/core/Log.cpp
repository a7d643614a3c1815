/*
 * Sends each line to the console, if enabled, and then to the registered sinks in the order they
 * were added. The sink list, token counter and console switch are shared by the whole process.
 * LogCapture is itself a sink that stores what it receives for later queries.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct SinkEntry {
    int token;
    Log::Sink sink;
};
// A function-local static is built on first use, so logging works even from another file's static
// initializer.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextToken = 1;
bool g_console = true;
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (g_console) {
        FILE* out = level == LogLevel::Error ? stderr : stdout;
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
    // Copy so a sink may remove itself while being called.
    auto sinks = Sinks();
    // A sink removed by an earlier one still gets this line from the copy; one added now starts
    // with the next line.
    for (auto& s : sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
    int token = g_nextToken++;
    Sinks().push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    auto& s = Sinks();
    // An unknown token matches nothing and leaves the list as it was.
    s.erase(std::remove_if(s.begin(), s.end(), [&](const SinkEntry& e) { return e.token == token; }),
            s.end());
}

void Log::SetConsoleEnabled(bool enabled) { g_console = enabled; }
bool Log::ConsoleEnabled() { return g_console; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture can't be copied and its destructor must
    // unregister it.
    token_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(token_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}
std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Compares whole lines, so "failed" does not count "event handler failed: x". Contains follows the
// same rule.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

} // namespace engine
