#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log: information, warning and error lines. Backed by spdlog; the console shows
// every line, a file sink can be added for --log-file, and a LogCapture collects lines in tests.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Adds a sink that writes every line, with its level, to `path` (truncated first).
    // Returns false and logs an error when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    // The player's log: every line with its date and time, in `path`. The file of the last
    // run moves aside to path.1 (and so on, up to `keep` old runs), so a run's lines are its
    // own; a run past `maxBytes` starts another file the same way. False when it cannot open.
    static bool AddRotatingFileSink(const std::string& path, std::size_t maxBytes, int keep);
    // Console output is on by default; tests and benchmarks can quiet it.
    static void SetConsoleEnabled(bool enabled);
    // The least level the console shows (the files still get every line).
    static void SetConsoleLevel(LogLevel least);
    static void Flush();
};

// Collects every log line written while it lives. Not thread-safe against concurrent writers
// from other threads; the game logs from its main loop only.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
};

}  // namespace engine
