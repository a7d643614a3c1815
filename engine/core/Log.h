#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// The engine's log. Lines go to every registered sink; with no sink installed they go to stdout
// (info) and stderr (error). Game code logs plain text lines and never throws.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Installs a sink and returns its token. Console output goes on beside the sinks until
    // SetConsoleEnabled(false) (the sim and quiet tests turn it off).
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Captures every log line while alive; tests assert on the exact texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int token_;
    std::vector<LogLine> lines_;
};

} // namespace engine
