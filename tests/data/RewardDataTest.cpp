/*
 * Checks the data behind the spin wheel and the daily reward, which share one case type and one
 * pattern. A case's text is written to a temporary folder and loaded over an object holding a
 * marker value; the load must fail with the exact line, and the marker must remain. Wheel
 * documents are joined from a prize list, a curve member and a cooldown, so that a case can spoil
 * one part and keep the others good. The shipped daily amounts are loaded and checked as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/Assets.h"
#include "data/DailyRewardData.h"
#include "data/SpinWheelData.h"
#include "tests/support/TempFolder.h"

namespace {

struct BadCase {
    const char* name;
    std::string json;
    std::string expected;  // the line after "<file>: "
};

// A complete member with its key, so that a case can replace it with an empty list of curves.
const std::string kCurves = R"("animationCurves": [ { "power": 3 } ])";
// A good prize without a priority. The cases that append a faulty second prize rely on this one
// being accepted as it stands, so that the fault lands on prize 1.
const std::string kPrize =
    R"({ "_name": "100", "sliceColor": [0.1, 0.2, 0.3], "_sp": { "shape": "Coin", "color": [1, 1, 0] },
         "_rewards": [ { "value": 100 } ] })";

// The prizes are objects parted by commas, without the outer brackets. The cooldown is pasted in
// unquoted and so becomes a JSON number.
std::string Wheel(const std::string& prizes, const std::string& curves = kCurves,
                  const std::string& cooldown = "28800000") {
    return R"({ "TimeToOpen": )" + cooldown + ", " + curves + R"(, "prize": [ )" + prizes + " ] }";
}

class BadWheelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWheelTest, RefusedWithOneLineNamingTheFileAndField) {
    const TempFolder temp("reward");
    const auto file = temp.Write("spin.json", GetParam().json);
    SpinWheelData data;
    // A value below 60000, the least the loader accepts, so no file that loads could have put it
    // there.
    data.TimeToOpen = 1.f;  // left untouched on a fault
    const AssetStatus status = SpinWheelData::Load(file, data);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(data.TimeToOpen, 1.f);
    EXPECT_TRUE(data.prize.empty());
}

// Prizes count from 0 in the fault lines. A priority of 0 is within the allowed range for a single
// prize, so EveryWeightZero is a fault of the whole list and its line names no prize. The
// comparison is exact, so the upper cooldown limit must keep its printed form, 3.16224e+10.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadWheelTest,
    ::testing::Values(
        BadCase{"NoPrizes", Wheel(""),
                "field 'prize' holds no prizes (the wheel needs at least one)"},
        BadCase{"EveryWeightZero", Wheel(R"({ "_name": "a", "priority": 0, "sliceColor": [0, 0, 0],
                           "_sp": { "shape": "Star", "color": [1, 1, 1] },
                           "_rewards": [ { "value": 1 } ] })"),
                "field 'prize': every priority is 0, so no prize can be drawn"},
        BadCase{"MissingPicture", Wheel(kPrize + R"(, { "_name": "b", "sliceColor": [0, 0, 0],
                                       "_rewards": [ { "value": 1 } ] })"),
                "prize 1: field '_sp' is missing"},
        BadCase{"UnknownPicture", Wheel(R"({ "_name": "b", "sliceColor": [0, 0, 0],
                           "_sp": { "shape": "Banana", "color": [1, 1, 1] },
                           "_rewards": [ { "value": 1 } ] })"),
                "prize 0: _sp: field 'shape' names no picture: 'Banana' (one of Coin, Star, "
                "Heart, Check, Plus, Play, Circle, Ring, Gear, Restart)"},
        BadCase{"MissingLabel", Wheel(kPrize + R"(, { "sliceColor": [0, 0, 0],
                                       "_sp": { "shape": "Star", "color": [1, 1, 1] },
                                       "_rewards": [ { "value": 1 } ] })"),
                "prize 1: field '_name' is missing"},
        BadCase{"EmptyLabel", Wheel(R"({ "_name": "", "sliceColor": [0, 0, 0],
                           "_sp": { "shape": "Star", "color": [1, 1, 1] },
                           "_rewards": [ { "value": 1 } ] })"),
                "prize 0: field '_name' must not be empty"},
        BadCase{"NegativeWeight", Wheel(R"({ "_name": "a", "priority": -5, "sliceColor": [0, 0, 0],
                           "_sp": { "shape": "Star", "color": [1, 1, 1] },
                           "_rewards": [ { "value": 1 } ] })"),
                "prize 0: field 'priority' is -5, expected 0 to 1000000"},
        BadCase{"EmptyKey", Wheel(R"({ "_name": "a", "sliceColor": [0, 0, 0],
                           "_sp": { "shape": "Star", "color": [1, 1, 1] },
                           "_rewards": [ { "prefsValue": "", "value": 1 } ] })"),
                "prize 0: _rewards[0]: field 'prefsValue' must name a settings key"},
        BadCase{"NoCurves", Wheel(kPrize, R"("animationCurves": [])"),
                "field 'animationCurves' must hold at least one curve"},
        BadCase{"CooldownOfMilliseconds", Wheel(kPrize, kCurves, "3"),
                "field 'TimeToOpen' is 3, expected 60000 to 3.16224e+10"},
        BadCase{"NotJsonObject", "[1, 2]", "must hold a JSON object at the top level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardData, ShippedDailyAmountsAreSevenPositiveDays) {
    DailyRewardData data;
    const AssetStatus status =
        DailyRewardData::Load(Assets::DataFile(DailyRewardData::kFileName), data);
    ASSERT_TRUE(status.ok()) << status.error;
    // No count is checked here, because the loader itself refuses a list that does not hold
    // exactly 7 amounts, as the SixDays case shows.
    for (int amount : data.rewardCount)
        EXPECT_GT(amount, 0);
}

class BadDailyTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDailyTest, RefusedWithOneLineNamingTheFileAndField) {
    const TempFolder temp("reward");
    const auto file = temp.Write("daily.json", GetParam().json);
    DailyRewardData data;
    // The case files that hold amounts start with 1, so 77 would be lost if days were stored as
    // they are read. In ZeroAmount the fault is on day 3, after two good days.
    data.rewardCount[0] = 77;
    const AssetStatus status = DailyRewardData::Load(file, data);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(data.rewardCount[0], 77);
}

// Days count from 1, so the zero at index 2 is reported as day 3. In TextAmount the last amount is
// the text "7", which is refused although it reads as a number in range.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadDailyTest,
    ::testing::Values(
        BadCase{"SixDays", R"({ "rewardCount": [1, 2, 3, 4, 5, 6] })",
                "field 'rewardCount' must hold exactly 7 amounts, one per day; it holds 6"},
        BadCase{"ZeroAmount", R"({ "rewardCount": [1, 2, 0, 4, 5, 6, 7] })",
                "day 3: field 'rewardCount' must hold whole amounts from 1 to 1000000"},
        BadCase{"TextAmount", R"({ "rewardCount": [1, 2, 3, 4, 5, 6, "7"] })",
                "day 7: field 'rewardCount' must hold whole amounts from 1 to 1000000"},
        BadCase{"Missing", R"({ "amounts": [] })", "field 'rewardCount' is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
