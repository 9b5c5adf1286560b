/*
 * Loads the level-select and objectives data, first from the shipped assets and then from small
 * documents with one fault each. The faulty documents go to a temporary folder, and the tests look
 * for a telling part of the error rather than the whole line. For level select, the output must
 * also stay empty after a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Assets.h"
#include "data/LevelObjectives.h"
#include "data/LevelSelectData.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(MenuData, TheGamesOwnAssetsLoad) {
    LevelSelectData select;
    ASSERT_TRUE(LevelSelectData::Load(Assets::DataFile(LevelSelectData::kFileName), select).ok());
    EXPECT_EQ(select.maps.size(), 5u);
    EXPECT_GE(select.chapters.size(), 1u);
    LevelObjectives objectives;
    ASSERT_TRUE(
        LevelObjectives::Load(Assets::DataFile(LevelObjectives::kFileName), objectives).ok());
    ASSERT_EQ(objectives.LevelsObjects.size(), 25u);
    // Indexes count from 0 and level numbers from 1, so entry 24 describes level 25.
    EXPECT_EQ(objectives.LevelsObjects[24].LevelNumber, 25);
}

// The fault is a fragment that may stand anywhere in the error, so the wording around it can
// change without breaking a case.
struct Bad {
    const char* json;
    const char* fault;
};

class LevelSelectFaults : public ::testing::TestWithParam<Bad> {};

TEST_P(LevelSelectFaults, AreOneLineNamingTheField) {
    const TempFolder temp("menu-data");
    const auto file = temp.Write("levelselect.json", GetParam().json);
    LevelSelectData out;
    const AssetStatus status = LevelSelectData::Load(file, out);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find(GetParam().fault), std::string::npos) << status.error;
    EXPECT_TRUE(out.maps.empty()) << "left untouched";
}

// Macros, because adjacent string literals join at compile time and so give each case a single
// plain char pointer. MAPS holds the five maps the loader demands, so a case that uses it fails
// for its chapters.
#define MAP "{\"name\":\"M\",\"colour\":[1,1,1,1]}"
#define MAPS "[" MAP "," MAP "," MAP "," MAP "," MAP "]"
#define CHAPTER "{\"name\":\"C\",\"firstPage\":0}"
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelSelectFaults,
    ::testing::Values(
        Bad{"{\"maps\":[" MAP "],\"chapters\":[" CHAPTER "]}", "exactly 5 maps"},
        Bad{"{\"maps\":" MAPS ",\"chapters\":[" CHAPTER "," CHAPTER "," CHAPTER "," CHAPTER "]}",
            "could never open"},
        Bad{"{\"maps\":" MAPS ",\"chapters\":[{\"name\":\"C\",\"firstPage\":5}]}", "firstPage"},
        Bad{"{\"maps\":[" MAP "," MAP "," MAP "," MAP ",{\"name\":\"\",\"colour\":[1,1,1,1]}],"
            "\"chapters\":[" CHAPTER "]}",
            "maps[4]: field 'name'"},
        Bad{"{\"maps\":[" MAP "," MAP "," MAP "," MAP ",{\"name\":\"M\",\"colour\":[1,1]}],"
            "\"chapters\":[" CHAPTER "]}",
            "colour"}));
#undef CHAPTER
#undef MAPS
#undef MAP

TEST(MenuData, ObjectivesFollowTheLevelOrder) {
    std::string json = "{\"LevelsObjects\":[";
    // Number 7 is written as 8 and the rest are in order, so the single wrong entry has index 6.
    // The error must give that index counted from 0 and the number that belongs there, 7.
    for (int i = 1; i <= 25; ++i)
        json += std::string(i > 1 ? "," : "") +
                "{\"LevelNumber\":" + std::to_string(i == 7 ? 8 : i) +
                ",\"HeadObjectiveText\":\"H\",\"ObjectiveText\":\"O\"}";
    json += "]}";
    const TempFolder temp("menu-data");
    const auto file = temp.Write("objectives.json", json);
    LevelObjectives out;
    const AssetStatus status = LevelObjectives::Load(file, out);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("LevelsObjects[6]: field 'LevelNumber' must be 7"),
              std::string::npos)
        << status.error;
}

}  // namespace
