/*
 * Checks which map and level Play starts, given the wins stored for each map, the maps opened by
 * key and the map played this run. Each case writes its progress into a fresh store, and Find
 * works the answer out from there.
 */
#include "progression/NextLevel.h"

#include <gtest/gtest.h>

#include <array>

#include "data/SaveKeys.h"
#include "tests/support/TempStore.h"

namespace {

struct NextCase {
    const char* name;
    std::array<int, 5> progress;  // uLevels of each map (-1: absent)
    int unlockedMap;              // a map opened through its Mode key (-1: none)
    int playedMap;                // the map a battle ran on this run (-1: none)
    NextLevel expected;
};

class NextLevelTable : public ::testing::TestWithParam<NextCase> {
protected:
    TempStore temp;
};

TEST_P(NextLevelTable, PlayStartsTheNextOpenLevel) {
    const NextCase& c = GetParam();
    // A negative entry leaves the key out altogether, which is a different save from one holding
    // 0.
    for (int m = 0; m < 5; ++m)
        if (c.progress[m] >= 0) temp.store().SetInt(SaveKeys::ULevels(m), c.progress[m]);
    if (c.unlockedMap >= 0) temp.store().SetInt(SaveKeys::Mode(c.unlockedMap), 1);
    const NextLevel got = NextLevel::Find(c.playedMap);
    EXPECT_EQ(got.map, c.expected.map) << c.name;
    EXPECT_EQ(got.level, c.expected.level) << c.name;
}

// The map played this run comes first if it is open and unfinished; otherwise the furthest open
// map is taken. Levels count from 0, so 4 wins lead to level 4, and with all 25 won the last one,
// 24, is replayed. A count of 99 acts as a finished map 0, which opens map 1.
INSTANTIATE_TEST_SUITE_P(
    Progress, NextLevelTable,
    ::testing::Values(NextCase{"FreshSave", {-1, -1, -1, -1, -1}, -1, -1, {0, 0}},
                      NextCase{"ThirdLevel", {2, -1, -1, -1, -1}, -1, -1, {0, 2}},
                      // Four levels of map 0 won open map 1, the furthest open map.
                      NextCase{"FurthestOpenMap", {4, 1, -1, -1, -1}, -1, -1, {1, 1}},
                      NextCase{"TheMapPlayedThisRun", {4, 1, -1, -1, -1}, -1, 0, {0, 4}},
                      NextCase{"PlayedMapFinished", {25, 3, -1, -1, -1}, -1, 0, {1, 3}},
                      NextCase{"AMapUnlockedOtherwise", {2, -1, 0, -1, -1}, 2, -1, {2, 0}},
                      NextCase{"AClosedMapPlayedIsNotChosen", {2, 0, -1, -1, -1}, -1, 1, {0, 2}},
                      NextCase{
                          "EverythingWonReplaysTheLastLevel", {25, 25, 25, 25, 25}, -1, 3, {3, 24}},
                      NextCase{"DamagedCounter", {99, -1, -1, -1, -1}, -1, -1, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
