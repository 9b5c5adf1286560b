/*
 * Pins down what a check returns and what it logs. The table calls engine::CheckHolds with the
 * condition and the report flag passed in, so reporting and silent checks are both tested in one
 * build. The last test goes through ZA_CHECK, where engine::kDebugChecks decides which result to
 * expect. An engine::LogCapture made before the checks collects the lines to compare.
 */
#include "engine/core/Check.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

struct CheckCase {
    const char* name;
    bool holds;
    bool report;
    bool logged;
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
};

// Only a broken check that is to be reported logs, once, naming the condition and its place.
TEST_P(CheckTest, YieldsTheConditionAndReportsOnlyABrokenOne) {
    const CheckCase& c = GetParam();
    engine::LogCapture capture;
    EXPECT_EQ(engine::CheckHolds(c.holds, "icon != nullptr", "content/Hud.cpp", 42, c.report),
              c.holds);
    if (c.logged) {
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(capture.lines()[0].text, "check failed: icon != nullptr (content/Hud.cpp:42)");
    } else {
        EXPECT_TRUE(capture.lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckTest,
                         ::testing::Values(CheckCase{"Holds", true, true, false},
                                           CheckCase{"HoldsUnreported", true, false, false},
                                           CheckCase{"Broken", false, true, true},
                                           CheckCase{"BrokenInARelease", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The macro reports by the build of the file it is in, and names that file and line.
TEST(Check, TheMacroReportsInADebugBuildOnly) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    const void* missing = nullptr;
    // Must stay directly above the ZA_CHECK(missing) line: __LINE__ + 1 is that line's number, and
    // a line put between them breaks the search for `where`.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(ZA_CHECK(missing));
    EXPECT_TRUE(ZA_CHECK(&capture));
    // The closing parenthesis ends the number, so a search for :12) can't match :123). Folders
    // before the file name don't matter to the search.
    const std::string where = "CheckTest.cpp:" + std::to_string(line) + ")";
    if (engine::kDebugChecks) {
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find("check failed: missing ("), std::string::npos);
        EXPECT_NE(capture.lines()[0].text.find(where), std::string::npos);
    } else {
        EXPECT_TRUE(capture.lines().empty());
    }
}

}  // namespace
