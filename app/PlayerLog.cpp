/*
 * Sets the terminal's log level, then moves on to a rotating log file and crash reports in one
 * folder, returning early if the folder or the file cannot be had, so the game still starts with
 * the terminal alone.
 */
#include "app/PlayerLog.h"

#include <filesystem>
#include <system_error>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/system/CrashReport.h"

namespace app {

namespace {
constexpr std::size_t kMaxLogBytes = 4 * 1024 * 1024;
constexpr int kRunsKept = 4;
}  // namespace

void OpenPlayerLog(bool verbose) {
    engine::Log::SetConsoleLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::filesystem::path folder = DefaultStateDir();
    std::error_code ec;
    // The comma expression runs create_directories and then tests ec, because the call also
    // returns false when the folder already exists. An empty path skips the call, so the warning
    // has no reason to append.
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        engine::Log::Warning("log: no folder for the log file (" + folder.string() + ")" +
                             (ec ? ": " + ec.message() : std::string()));
        return;
    }
    const std::filesystem::path file = folder / "zorbul-arena.log";
    if (!engine::Log::AddRotatingFileSink(file.string(), kMaxLogBytes, kRunsKept)) return;
    engine::Log::Info("log: " + file.string());
    engine::CrashReport::Install(folder);
    if (const auto report = engine::CrashReport::TakeLeftOver(folder))
        engine::Log::Warning("the last run crashed; its report is " + report->string() +
                             " (with the log of that run, " +
                             (folder / "zorbul-arena.1.log").string() + ")");
}

}  // namespace app
