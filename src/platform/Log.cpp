/*
 * Sends each log line to the one current sink, under a mutex that also guards swapping sinks.
 * LogCapture installs a sink that stores lines in its State and puts the earlier sink back when it
 * ends. Nested captures must therefore end in reverse order of creation.
 */
#include "platform/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace platform {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

void ConsoleSink(LogLevel level, std::string_view text) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(out, "%s %.*s\n", level == LogLevel::Error ? "[E]" : "[I]", static_cast<int>(text.size()),
                 text.data());
    std::fflush(out);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = ConsoleSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Information, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// The sink runs with the mutex held, so it must not log through Log itself: the mutex is not
// recursive.
void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = false;
};

LogCapture::LogCapture() : state_(new State) {
    // The sink captures the State pointer, not the LogCapture.
    State* s = state_;
    previous_ = Log::SetSink([s](LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, std::string(text)});
        // Calls the console directly, since going through Log::Write would lock the sink mutex
        // twice.
        if (s->echo) ConsoleSink(level, text);
    });
}

LogCapture::~LogCapture() {
    // Must come before the delete: SetSink waits for a running write, and later writes no longer
    // reach this State.
    Log::SetSink(std::move(previous_));
    delete state_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::ContainsError(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& line : state_->lines)
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const auto& line : state_->lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

void LogCapture::SetEcho(bool echo) {
    std::lock_guard lock(state_->mutex);
    state_->echo = echo;
}

}  // namespace platform
