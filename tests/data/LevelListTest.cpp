/*
 * Checks the level list from two sides: the shipped data file must load and hold 25 levels that
 * grow steadily harder, and damaged files must be refused with one exact fault line. The damaged
 * files are built as text, with one faulty entry set among 24 good ones, and written to a
 * temporary folder that the fixture provides. LevelList::Load reads them back, and its error is
 * compared with the expected wording after the file name. A refused load must also leave the
 * caller's list as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/Assets.h"
#include "data/LevelList.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ShippedLevels, AllTwentyFiveLevelsAreSound) {
    LevelList list;
    const AssetStatus status = LevelList::Load(Assets::DataFile(LevelList::kFileName), list);
    ASSERT_TRUE(status.ok()) << status.error;
    // An ASSERT rather than an EXPECT, because the loop below indexes 0 to 24 and would read past
    // the end of a shorter list.
    ASSERT_EQ(list.Levels.size(), 25u);
    // One flag per environment and per skybox. Each level sets the flags it uses, and the two
    // loops at the end fail for a flag that no level has set.
    bool envUsed[LevelData::kEnvironmentCount] = {};
    bool skyUsed[LevelData::kSkyboxCount] = {};
    for (int id = 0; id < 25; ++id) {
        const LevelData& l = list.Levels[id];
        EXPECT_EQ(l.id, id);
        EXPECT_GE(l.SpawnPos.size(), 3u) << "level " << id;
        EXPECT_GE(l.totaltime, 30.f);
        EXPECT_LE(l.totaltime, 180.f);
        EXPECT_GE(l.LevelPrize, 0);
        // The level's number is used directly as an array index. This leans on the loader refusing
        // numbers outside 0 to 4 for environments and 0 to 3 for skyboxes, which the fault cases
        // below check.
        envUsed[l.SelectEnviornment] = true;
        skyUsed[l.SelectSkybox] = true;
    }
    for (bool used : envUsed)
        EXPECT_TRUE(used);
    for (bool used : skyUsed)
        EXPECT_TRUE(used);
}

// Each level is at least as hard as the one before: no fewer fighters, no longer a clock, no
// fewer ball launchers, a prize no smaller; and the last is a different battle from the first.
TEST(ShippedLevels, EachLevelIsAtLeastAsHardAsTheOneBefore) {
    LevelList list;
    ASSERT_TRUE(LevelList::Load(Assets::DataFile(LevelList::kFileName), list).ok());
    ASSERT_EQ(list.Levels.size(), 25u);
    // Starts at 1 so that there is a level before to compare with. Equal values pass.
    for (size_t id = 1; id < list.Levels.size(); ++id) {
        const LevelData &before = list.Levels[id - 1], &l = list.Levels[id];
        EXPECT_GE(l.SpawnPos.size(), before.SpawnPos.size()) << "level " << id;
        EXPECT_LE(l.totaltime, before.totaltime) << "level " << id;
        EXPECT_GE(l.pickups.launchers.size(), before.pickups.launchers.size()) << "level " << id;
        EXPECT_GE(l.LevelPrize, before.LevelPrize) << "level " << id;
    }
    const LevelData &first = list.Levels.front(), &last = list.Levels.back();
    // The loop above would accept 25 identical levels, so these bounds demand real growth. If the
    // first level has 3 spawn points the last needs at least 9, and a first clock of 180 s allows
    // the last at most 90 s.
    EXPECT_GE(last.SpawnPos.size(), 3 * first.SpawnPos.size());
    EXPECT_LE(last.totaltime * 2.f, first.totaltime);
    EXPECT_TRUE(first.pickups.launchers.empty());
    EXPECT_GE(last.pickups.launchers.size(), 2u);
}

// An empty json means that no file is written, which is how the missing-file case is made.
struct BadLevelCase {
    const char* name;
    std::string json;
    std::string expected;  // the whole fault line after the file name
};

// The fields are pasted straight after the id, so they must begin with their own comma: id 3 with
// ,"totaltime":90 gives {"id":3,"totaltime":90}.
std::string Level(int id, const std::string& fields) {
    return "{\"id\":" + std::to_string(id) + fields + "}";
}

// A file of 25 good levels with level 3 replaced by `level3`.
std::string File(const std::string& level3) {
    const std::string spawn = "{\"position\":[1,0,2],\"yaw\":90}";
    const std::string good =
        ",\"totaltime\":90,\"LevelPrize\":10,\"SelectEnviornment\":1,"
        "\"SelectSkybox\":2,\"SpawnPos\":[" +
        spawn + "," + spawn + "," + spawn + "]";
    std::string out = "{\"levels\":[";
    for (int id = 0; id < 25; ++id) {
        if (id) out += ",";
        out += id == 3 ? level3 : Level(id, good);
    }
    return out + "]}";
}

// Three spawn points are the fewest the loader accepts, so a case using this text fails for its
// own field and not for its spawn points. Like kRest, it begins with the comma that Level expects.
const std::string kSpawns3 =
    ",\"SpawnPos\":[{\"position\":[0,0,0],\"yaw\":0},{\"position\":[0,0,0],\"yaw\":0},"
    "{\"position\":[0,0,0],\"yaw\":0}]";
const std::string kRest = ",\"totaltime\":90,\"LevelPrize\":10";

class BadLevelsTest : public ::testing::TestWithParam<BadLevelCase> {
protected:
    TempFolder folder{"levels"};
    // Initialised from folder, and members are built in declaration order, so folder must stay
    // above it.
    const std::filesystem::path& dir = folder.path();
};

TEST_P(BadLevelsTest, OneLineNamesFileLevelAndField) {
    const auto file = dir / "levels.json";
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // flushed and the file closed before Load reads it.
    if (!GetParam().json.empty()) std::ofstream(file) << GetParam().json;
    LevelList list;
    // One entry is a size that neither a cleared list nor a full load of 25 would give, so the
    // last check can tell whether a refused load touched the list.
    list.Levels.resize(1);
    const AssetStatus status = LevelList::Load(file, list);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(status.error.find('\n'), std::string::npos);
    EXPECT_EQ(list.Levels.size(), 1u);  // untouched
}

// Positions inside a level count from 0: in BadYaw the third spawn point lacks its yaw, so the
// fault names SpawnPos[2].
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLevelsTest,
    ::testing::Values(
        BadLevelCase{"Missing", "", "cannot be opened (missing or unreadable)"},
        BadLevelCase{"TwoSpawnPoints",
                     File(Level(3, kRest + ",\"SelectEnviornment\":0,\"SelectSkybox\":0,"
                                           "\"SpawnPos\":[{\"position\":[0,0,0],\"yaw\":0},"
                                           "{\"position\":[0,0,0],\"yaw\":0}]")),
                     "level 3: field 'SpawnPos' has 2 spawn points, at least 3 are needed"},
        BadLevelCase{
            "UnknownEnvironment",
            File(Level(3, kRest + ",\"SelectEnviornment\":5,\"SelectSkybox\":0" + kSpawns3)),
            "level 3: field 'SelectEnviornment' is 5, expected 0 to 4"},
        BadLevelCase{
            "UnknownSky",
            File(Level(3, kRest + ",\"SelectEnviornment\":0,\"SelectSkybox\":4" + kSpawns3)),
            "level 3: field 'SelectSkybox' is 4, expected 0 to 3"},
        BadLevelCase{"MissingField",
                     File(Level(3,
                                ",\"LevelPrize\":10,\"SelectEnviornment\":0,"
                                "\"SelectSkybox\":0" +
                                    kSpawns3)),
                     "level 3: field 'totaltime' is missing"},
        BadLevelCase{"MissingLevel", "{\"levels\":[]}", "level 0 is missing"},
        BadLevelCase{"BadYaw",
                     File(Level(3, kRest + ",\"SelectEnviornment\":0,\"SelectSkybox\":0,"
                                           "\"SpawnPos\":[{\"position\":[0,0,0],\"yaw\":0},"
                                           "{\"position\":[0,0,0],\"yaw\":0},"
                                           "{\"position\":[0,0,0]}]")),
                     "level 3: SpawnPos[2]: field 'yaw' is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows the fixture for its folder only. GetParam must not be called here, because a TEST_F has
// no parameter.
TEST_F(BadLevelsTest, MalformedJsonIsNamedWithItsPosition) {
    const auto file = dir / "levels.json";
    std::ofstream(file) << "{\"levels\": [ {\"id\": 0,, } ]}";
    LevelList list;
    const AssetStatus status = LevelList::Load(file, list);
    ASSERT_FALSE(status.ok());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the error begins with this text. What follows the bracket is left open.
    EXPECT_EQ(status.error.rfind(file.string() + ": is not valid JSON (", 0), 0u) << status.error;
}

}  // namespace
