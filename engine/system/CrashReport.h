#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// A crash leaves a report a player can send: on a fatal signal (segmentation fault, abort,
// bus error, bad arithmetic or instruction) the handler writes the signal and a backtrace of
// the crashing thread to crash.txt in the folder given, says where on the terminal, and lets
// the signal end the program as it would have. The next start finds the report, keeps it
// under a name with its time and tells the player once.
class CrashReport {
public:
    // Installs the handler; the folder must exist. False if the report path is too long.
    static bool Install(const std::filesystem::path& folder);
    // A report left by an earlier run: moved to crash-<yyyymmdd-hhmmss>.txt and its new path
    // returned, once. Nothing when there is none.
    static std::optional<std::filesystem::path> TakeLeftOver(const std::filesystem::path& folder);
};

}  // namespace engine
