/*
 * Every line goes through Log::Write, which hands it to one shared spdlog logger and then copies
 * it into each LogCapture alive at that moment. The logger, its console sink and the list of
 * captures sit in a single state object built on first use. File sinks join the same logger later
 * and receive only lines written after that.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<LogCapture*> captures;
    std::mutex mutex;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("zorbul", console);
        // This reaches only the sinks present now, so each file sink added later sets its own
        // pattern.
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // A value outside the three enumerators ends up here and is logged as info.
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    s.logger->log(ToSpd(level), "{}", line);
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures)
        c->lines_.push_back({level, std::string(line)});
}

bool Log::AddFileSink(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        sink->set_pattern("[%l] %v");
        State().logger->sinks().push_back(sink);
        // From here on info lines are flushed too, so the file is up to date after each line.
        State().logger->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error(std::string("log file cannot be opened: ") + e.what());
        return false;
    }
}

bool Log::AddRotatingFileSink(const std::string& path, std::size_t maxBytes, int keep) {
    try {
        // A negative `keep` would wrap to a huge count in the cast, so -1 becomes 0 first.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path, maxBytes, static_cast<std::size_t>(std::max(keep, 0)), true);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        State().logger->sinks().push_back(sink);
        State().logger->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error(std::string("log file cannot be opened: ") + e.what());
        return false;
    }
}

void Log::SetConsoleLevel(LogLevel least) {
    State().console->set_level(ToSpd(least));
}

void Log::SetConsoleEnabled(bool enabled) {
    // This sets the same level as SetConsoleLevel, so the later call wins: enabling drops an
    // earlier threshold.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Log::Flush() {
    State().logger->flush();
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    // Write keeps raw pointers, so the capture must leave the list before its lines are gone.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: "a a" counts once for "a".
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine
