/*
 * Feeds command lines to app::ParseOptions and checks the exit code and the numbers read. Each row
 * becomes an argv behind a program name, and stderr is captured around the call. Rows that expect
 * exit code 2 need the usage line there and stop; the others go on to compare the options.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What a command line reads as: decimal numbers only, within range, or the usage line and exit
// code 2.
struct Line {
    std::vector<std::string> args;
    int exitCode;  // -1: the run goes on
    // Left empty, a field is not checked at all.
    std::optional<int> level = {}, map = {};
    std::optional<double> seconds = {}, latency = {};
};

class CommandLine : public ::testing::TestWithParam<Line> {};

TEST_P(CommandLine, ReadsDecimalNumbersOnly) {
    const Line& line = GetParam();
    std::vector<std::string> words = {"zorbul-arena"};
    words.insert(words.end(), line.args.begin(), line.args.end());
    // These pointers aim into the strings of words, so words must be complete before this loop and
    // outlive the parse.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    testing::internal::CaptureStderr();
    const app::ParseResult r = app::ParseOptions(int(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.exitCode, line.exitCode) << err;
    if (line.exitCode == 2) {
        EXPECT_NE(err.find("usage: zorbul-arena"), std::string::npos);
        return;
    }
    // Without an expected value, the parsed one is compared with itself and passes.
    EXPECT_EQ(r.options.level, line.level.has_value() ? line.level : r.options.level);
    EXPECT_EQ(r.options.map, line.map.has_value() ? line.map : r.options.map);
    EXPECT_EQ(r.options.seconds, line.seconds.has_value() ? line.seconds : r.options.seconds);
    EXPECT_EQ(r.options.adLatency, line.latency.value_or(r.options.adLatency));
}

// "010" must give 10, not octal 8. Levels stop between 24 and 25, and 400 nines overflow a double.
// Exponents are refused even for values in reach, such as 1e1.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(Line{{"--level", "010"}, -1, 10}, Line{{"--level", "0x10"}, 2},
                      Line{{"--level", "1e1"}, 2}, Line{{"--level", " 3"}, 2},
                      Line{{"--level", "24"}, -1, 24}, Line{{"--level", "25"}, 2},
                      Line{{"--map", "04"}, -1, {}, 4}, Line{{"--map", "0b1"}, 2},
                      Line{{"--scene", "0o3"}, 2}, Line{{"--fps-cap", "0x1e"}, 2},
                      Line{{"--frames", "0x10"}, 2}, Line{{"--seconds", "0.5"}, -1, {}, {}, 0.5},
                      Line{{"--seconds", "1e3"}, 2}, Line{{"--seconds", "0x10"}, 2},
                      Line{{"--seconds", "inf"}, 2}, Line{{"--seconds", std::string(400, '9')}, 2},
                      Line{{"--ads", "latency=60"}, -1, {}, {}, {}, 60.0},
                      Line{{"--ads", "latency=61"}, 2}, Line{{"--ads", "latency=1e10"}, 2},
                      Line{{"--ads", "latency=inf"}, 2}, Line{{"--ads", "latency=nan"}, 2},
                      Line{{"--ads", "fill=1e-1"}, 2}, Line{{"--ads", "fill=.25,latency=2"}, -1}));

}  // namespace
