#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/DateTime.h"

namespace app {

// What the command line asked for. Parsing validates ranges, so the rest of the program can
// trust these values.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool sceneDemo = false;
    std::optional<int> scene;
    std::optional<int> level;
    std::optional<int> map;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string saveDir;
    std::string logFile;
    std::string screenshot;
    std::string frameStats;  // --frame-stats: where the per-screen frame times go at exit
    bool offline = false;
    double adFill = 0.9;
    double adLatency = 0.5;
    std::optional<engine::DateTime> now;    // --now: where the wall clock starts
    std::optional<std::string> difficulty;  // --difficulty: "easy", "normal" or "hard" for this run
    std::string botSkill = "average";       // --bot-skill: how the autoplay bot fights
    std::optional<int> fpsCap;              // --fps-cap: frames a second in a window, 0 for none
    std::optional<bool> vsync;              // --vsync on|off
    std::optional<bool> fullscreen;         // --fullscreen or --windowed, for this run
    int width = 1280, height = 720;         // --size WxH of the window
    bool verbose = false;                   // --verbose: the terminal shows every log line
};

struct ParseResult {
    Options options;
    int exitCode = -1;  // >= 0: exit now with this code (help shown, or a bad option)
};

ParseResult ParseOptions(int argc, char** argv);

// The default save folder: $XDG_DATA_HOME/zorbul-arena, else ~/.local/share/zorbul-arena.
std::string DefaultSaveDir();
// Where a windowed game keeps its log and crash reports: $XDG_STATE_HOME/zorbul-arena, else
// ~/.local/state/zorbul-arena; empty when neither can be named.
std::string DefaultStateDir();
// The folder for what can be rebuilt: $XDG_CACHE_HOME/zorbul-arena, else ~/.cache/zorbul-arena;
// empty when neither is set.
std::string DefaultCacheDir();

}  // namespace app
