/*
 * Turns the command line into an Options, or into an exit code with the message already printed.
 * ParseOptions has CLI11 sort the arguments, many of them as plain text, then the Parse helpers
 * read that text under stricter rules than CLI11's and report through one shared error string.
 * Options that were not given keep the values Options starts with, except for the save folder,
 * which comes from DefaultSaveDir. Help and version end with exit code 0, a wrong argument with 2.
 */
#include "app/Options.h"
#include "data/Counts.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

namespace app {
namespace {

// Printed after an error message; --help shows the text CLI11 builds instead, so a new option
// belongs here as well as in ParseOptions.
constexpr const char* kUsage =
    "usage: zorbul-arena [--headless] [--autoplay] [--scene N] [--level ID] [--map M] [--seed S]"
    " [--frames N | --seconds S] [--save-dir DIR] [--log-file FILE] [--screenshot FILE]"
    " [--frame-stats FILE] [--offline] [--ads fill=F,latency=L] [--now \"yyyy/MM/dd HH:mm:ss\"]"
    " [--difficulty easy|normal|hard] [--bot-skill idle|average|good]"
    " [--fps-cap N] [--vsync on|off] [--fullscreen | --windowed] [--size WxH] [--verbose]"
    " [--scene-demo] [--version]";

// The smallest window the layout stays readable in (the window keeps to it too).
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 450;

// Longer than this, a simulated ad load is not a network being slow but a typing slip.
constexpr double kMaxAdLatency = 60.0;

// A plain decimal number: digits with at most one point ("0.5", "12", ".5"). No sign, exponent,
// hexadecimal or words (inf, nan), so what was typed is what the game reads.
bool ParseDecimal(const std::string& text, double& out) {
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // Turns down an empty text and a lone point, both of which pass the loop.
    if (!digit) return false;
    out = std::strtod(text.c_str(), nullptr);
    return std::isfinite(out);  // hundreds of digits overflow a double
}

// "fill=0.9,latency=0.5" with either key optional.
bool ParseAds(const std::string& text, Options& o, std::string& error) {
    // Values go into o as they are read, so o may already have changed when a later item fails;
    // ParseOptions then ends with an exit code. An empty item between two commas fails for want of
    // an equals sign, and a key given twice keeps the later value.
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            error = "--ads: expected key=value, got '" + item + "'";
            return false;
        }
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        double v = 0.0;
        if (!ParseDecimal(value, v)) {
            error = "--ads: '" + value + "' is not a decimal number >= 0";
            return false;
        }
        if (key == "fill") {
            // Zero needs no check, as ParseDecimal takes no minus sign.
            if (v > 1.0) {
                error = "--ads: fill must be between 0 and 1";
                return false;
            }
            o.adFill = v;
        } else if (key == "latency") {
            if (v > kMaxAdLatency) {
                error = "--ads: latency must be at most 60 seconds";
                return false;
            }
            o.adLatency = v;
        } else {
            error = "--ads: unknown key '" + key + "' (fill, latency)";
            return false;
        }
    }
    return true;
}

// The whole text as a decimal integer in [min, max], or an error naming the option. CLI11 would
// wrap a negative seed into an unsigned one, so whole numbers are read here.
template <typename T>
bool ParseWhole(const std::string& text, const char* option, T min, T max, T& out,
                std::string& error) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so 12x leaves end short of the
    // text's end and is refused. A number too large for T comes back as an error in ec, and a
    // minus sign before an unsigned T as no number at all. Base ten is the default, so 010 reads
    // as 10. out changes only on success.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        error = std::string(option) + ": '" + text + "' is not a whole number from " +
                std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = value;
    return true;
}

// "WxH", each side a whole number no smaller than the window's minimum.
bool ParseSize(const std::string& text, Options& o, std::string& error) {
    // The first x splits the text, so in 1600x900x2 the second side is 900x2, which ParseWhole
    // refuses.
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos ||
        !ParseWhole<int>(text.substr(0, x), "--size", kMinWidth, 16384, w, error) ||
        !ParseWhole<int>(text.substr(x + 1), "--size", kMinHeight, 16384, h, error)) {
        error = "--size: '" + text + "' is not a window size WxH of at least " +
                std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + " (e.g. 1600x900)";
        return false;
    }
    o.width = w;
    o.height = h;
    return true;
}

}  // namespace

// An XDG variable set to nothing counts as unset, as the XDG convention asks. With neither
// variable the folder is relative, so it depends on where the game was started.
std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zorbul-arena";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zorbul-arena";
    return "zorbul-arena-save";
}

std::string DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zorbul-arena";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/zorbul-arena";
    return {};
}

std::string DefaultStateDir() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zorbul-arena";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/state/zorbul-arena";
    return "";
}

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    CLI::App cli{"Zorbul Arena"};
    // CLI11 keeps references to these and fills them during cli.parse, so they have to live until
    // it returns.
    std::string scene, level, map, seed, frames, seconds;
    std::string ads;
    std::string now;
    cli.add_flag("--headless", o.headless, "no window: off-screen rendering and no audio device");
    cli.add_flag("--autoplay", o.autoplay, "a bot taps through the menus and plays battles");
    cli.add_flag("--scene-demo", o.sceneDemo, "show the engine showcase scene");
    cli.set_version_flag("--version", std::string("zorbul-arena ") + ZA_VERSION,
                         "print the game's version and exit");
    // Whole numbers are read as decimal text here: CLI11 would read "010" as octal and "0x10"
    // as hexadecimal.
    auto* sceneOpt = cli.add_option("--scene", scene, "start at scene N (0-3)");
    const int lastLevel = Counts::kLevelsPerMap - 1, lastMap = Counts::kMaps - 1;
    auto* levelOpt =
        cli.add_option("--level", level, "level id (0-" + std::to_string(lastLevel) + ")");
    auto* mapOpt = cli.add_option("--map", map, "map (0-" + std::to_string(lastMap) + ")");
    auto* seedOpt = cli.add_option("--seed", seed, "random seed (0 or more)");
    auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds");
    // Both given is a ParseError from cli.parse, so at most one limit reaches the options.
    framesOpt->excludes(secondsOpt);
    // The pointer tells an empty folder that was typed from an option left out; the text alone
    // could look the same.
    auto* saveDirOpt = cli.add_option("--save-dir", o.saveDir, "save folder");
    cli.add_option("--log-file", o.logFile, "write every log line to FILE");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
    cli.add_option("--frame-stats", o.frameStats,
                   "at exit, write each screen's frame times and the store's cost to FILE");
    cli.add_flag("--verbose", o.verbose, "the terminal shows every log line, not only problems");
    cli.add_flag("--offline", o.offline, "no network: ads and promotions unavailable");
    cli.add_option("--ads", ads, "simulated ad networks, e.g. fill=0.9,latency=0.5");
    std::string difficulty;
    // The word is checked inside cli.parse, so it can be copied below without another look.
    auto* difficultyOpt =
        cli.add_option("--difficulty", difficulty, "how hard the AI fights: easy, normal or hard")
            ->check(CLI::IsMember({"easy", "normal", "hard"}));
    std::string botSkill;
    auto* botSkillOpt =
        cli.add_option("--bot-skill", botSkill,
                       "how well the autoplay bot fights: idle, average (default) or good")
            ->check(CLI::IsMember({"idle", "average", "good"}));
    std::string fpsCapText;
    auto* fpsCapOpt =
        cli.add_option("--fps-cap", fpsCapText,
                       "frames a second at most in a window (default: the display's; 0: no cap)");
    std::string vsync;
    auto* vsyncOpt = cli.add_option("--vsync", vsync, "wait for the display's refresh: on or off")
                         ->check(CLI::IsMember({"on", "off"}));
    bool fullscreenFlag = false, windowedFlag = false;
    auto* fullscreenOpt = cli.add_flag("--fullscreen", fullscreenFlag,
                                       "open fullscreen (this run; F11 is remembered)");
    auto* windowedOpt = cli.add_flag("--windowed", windowedFlag, "open in a window (this run)");
    fullscreenOpt->excludes(windowedOpt);
    std::string size;
    auto* sizeOpt = cli.add_option("--size", size, "the window's size, e.g. 1600x900");
    auto* nowOpt = cli.add_option("--now", now,
                                  "the wall clock's start, \"yyyy/MM/dd HH:mm:ss\" (local time)");
    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers come
    // first; after the general one they would end as errors with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        r.exitCode = 0;
        return r;
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        r.exitCode = 0;
        return r;
    } catch (const CLI::ParseError& e) {
        std::cerr << "zorbul-arena: " << e.what() << "\n" << kUsage << "\n";
        r.exitCode = 2;
        return r;
    }
    std::string error;
    long frameCount = 0;
    int sceneNumber = 0, levelId = 0, mapNumber = 0, fpsCap = 0;
    // The chain stops at the first failure, so error keeps the message of the first bad option. An
    // option object is true when it was given, which lets an empty value after --seed reach
    // ParseWhole and be refused rather than pass as left out. The seed goes straight into o; the
    // whole numbers after it wait in locals until the checks are through.
    const bool valid =
        (ads.empty() || ParseAds(ads, o, error)) &&
        (!*seedOpt ||
         ParseWhole<std::uint64_t>(seed, "--seed", 0, std::numeric_limits<std::uint64_t>::max(),
                                   o.seed, error)) &&
        (!*framesOpt || ParseWhole<long>(frames, "--frames", 1, std::numeric_limits<int>::max(),
                                         frameCount, error)) &&
        (!*sceneOpt || ParseWhole(scene, "--scene", 0, 3, sceneNumber, error)) &&
        (!*levelOpt || ParseWhole(level, "--level", 0, lastLevel, levelId, error)) &&
        (!*mapOpt || ParseWhole(map, "--map", 0, lastMap, mapNumber, error)) &&
        (!*fpsCapOpt || ParseWhole(fpsCapText, "--fps-cap", 0, 1000, fpsCap, error));
    // Finite and above zero, or the run would never end.
    double secondCount = 0.0;
    // Looked at just when the chain passed, so an earlier message is not overwritten here. .5 is
    // accepted as half a second, 0.0 is not, and 1e9 has to be typed out because ParseDecimal
    // takes no exponent.
    if (valid && *secondsOpt &&
        (!ParseDecimal(seconds, secondCount) || secondCount <= 0.0 || secondCount > 1e9))
        error = "--seconds: '" + seconds +
                "' is not a decimal number of seconds above 0 (at "
                "most 1000000000)";
    // An empty folder would silently fall back to the player's real save.
    if (valid && *saveDirOpt && o.saveDir.empty()) error = "--save-dir: the folder name is empty";
    if (!error.empty()) {
        std::cerr << "zorbul-arena: " << error << "\n" << kUsage << "\n";
        r.exitCode = 2;
        return r;
    }
    if (*nowOpt) {
        o.now = engine::DateTime::ParseText(now);
        if (!o.now) {
            std::cerr << "zorbul-arena: --now: '" << now
                      << "' is not a date and time of the form yyyy/MM/dd HH:mm:ss\n"
                      << kUsage << "\n";
            r.exitCode = 2;
            return r;
        }
    }
    if (*difficultyOpt) o.difficulty = difficulty;
    if (*botSkillOpt) o.botSkill = botSkill;
    if (*sizeOpt && !ParseSize(size, o, error)) {
        std::cerr << "zorbul-arena: " << error << "\n" << kUsage << "\n";
        r.exitCode = 2;
        return r;
    }
    // The two exclude each other, so their order does not matter; with neither, fullscreen keeps
    // its starting value.
    if (*fullscreenOpt) o.fullscreen = true;
    if (*windowedOpt) o.fullscreen = false;
    // Whether the option was given decides, not the number: 0 is a real choice here (no cap), and
    // also a valid scene, level and map.
    if (*fpsCapOpt) o.fpsCap = fpsCap;
    if (*vsyncOpt) o.vsync = vsync == "on";
    if (*sceneOpt) o.scene = sceneNumber;
    if (*levelOpt) o.level = levelId;
    if (*mapOpt) o.map = mapNumber;
    if (*framesOpt) o.frames = frameCount;
    if (*secondsOpt) o.seconds = secondCount;
    // Seed 0 can be asked for, so the number alone cannot show whether one was given.
    o.seedGiven = static_cast<bool>(*seedOpt);
    // An empty folder here means --save-dir was left out, as an empty one that was typed has been
    // refused above.
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir();
    return r;
}

}  // namespace app
