/*
 * Checks the loading of the progress data: faulty documents must be refused with one exact line
 * and leave the target untouched, and the shipped asset must load. The faulty documents share one
 * frame of good values, into which a case puts its own levels, quests and achievements as raw JSON
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Assets.h"
#include "data/ProgressData.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kQuest =
    R"({"name": "w", "text": "Win", "count": "wins", "target": 1, "coins": 10})";

// Each argument is a whole JSON array, brackets included. The other values are fixed and good, and
// questsPerDay is 1, so an empty quest list is already one too few.
std::string Progress(const std::string& levels, const std::string& quests,
                     const std::string& achievements = "[]") {
    return R"({"levels": )" + levels +
           R"(, "battleXp": {"win": 30, "perStar": 10, "loss": 10}, "questsPerDay": 1, "quests": )" +
           quests + R"(, "achievements": )" + achievements + "}";
}

struct BadCase {
    const char* name;
    std::string json;
    std::string expected;  // the line after "<file>: "
};

class BadProgressTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadProgressTest, RefusedWithOneLineNamingTheFileAndField) {
    const TempFolder temp("progress");
    const auto file = temp.Write("progress.json", GetParam().json);
    ProgressData data;
    // The built files give 30 for a win, so finding 7 afterwards shows that nothing was copied
    // from a refused file.
    data.winXp = 7;  // left untouched on a fault
    const AssetStatus status = ProgressData::Load(file, data);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(data.winXp, 7);
}

// The second entry of the levels list is reported as level 3, so the list starts with level 2. It
// is refused because 100 after 100 is equal, not more. Quests and achievements are numbered from 1
// in the fault lines.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadProgressTest,
    ::testing::Values(
        BadCase{
            "LevelsNotRising",
            Progress(R"([{"xp": 100, "coins": 1}, {"xp": 100, "coins": 1}])", "[" + kQuest + "]"),
            "level 3: field 'xp' must be more than the level before needs"},
        BadCase{"FewerQuestsThanADay", Progress("[]", "[]"),
                "field 'quests' must hold at least 'questsPerDay' quests"},
        BadCase{"QuestCountingAStanding",
                Progress("[]", R"([{"name": "m", "text": "Map", "count": "maps", "target": 1,
                                   "coins": 5}])"),
                "quest 1: field 'count' names nothing a quest can count: 'maps'"},
        BadCase{"AchievementOfUnknownCount",
                Progress("[]", "[" + kQuest + "]",
                         R"([{"name": "x", "text": "X", "count": "jumps", "target": 1}])"),
                "achievement 1: field 'count' names nothing an achievement can count: 'jumps'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressDataTest, TheGameAssetLoads) {
    ProgressData data;
    const AssetStatus status = ProgressData::Load(Assets::DataFile(ProgressData::kFileName), data);
    ASSERT_TRUE(status.ok()) << status.error;
    // A day's quests are picked from this list, so it must hold at least that many.
    EXPECT_GE(data.quests.size(), static_cast<size_t>(data.questsPerDay));
    EXPECT_EQ(data.achievements.size(), 12u);
}

}  // namespace
