#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Information, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform log: two levels, one sink at a time. Safe to call from any thread;
// game code that must keep its lines in frame order posts them to the main thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores the console sink. Returns the previous one.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives, for tests; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear();
    // Also echo captured lines to the console (off by default to keep test output short).
    void SetEcho(bool echo);

private:
    struct State;
    State* state_;
    Log::Sink previous_;
};

}  // namespace platform
