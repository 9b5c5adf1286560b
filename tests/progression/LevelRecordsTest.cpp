/*
 * Checks the star rule of a battle and the best results kept for each map and level. StarsFor
 * turns a battle result into four independent flags; Keep merges a win into the stored record part
 * by part, and Read returns that record with damaged values brought into range.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/SaveKeys.h"
#include "progression/LevelRecords.h"
#include "tests/support/TempStore.h"

namespace {

using Star = LevelRecords::Star;

struct StarCase {
    const char* name;
    bool won, knockedOut;
    int kills;
    double seconds, clock;
    std::array<bool, 4> expected;  // won, standing, kills, fast
};

class StarRuleTest : public ::testing::TestWithParam<StarCase> {};

// The four flags are compared one by one, then count() is checked against the number of flags
// expected.
TEST_P(StarRuleTest, EachStarFollowsItsOwnPartOfTheBattle) {
    const StarCase& c = GetParam();
    BattleResult r;
    r.won = c.won;
    r.knockedOut = c.knockedOut;
    r.kills = c.kills;
    r.seconds = c.seconds;
    r.clock = c.clock;
    const BattleRules::Stars rule{2, 0.5};  // two knock-outs; within half the clock
    const LevelRecords::Earned e = LevelRecords::StarsFor(r, rule);
    EXPECT_EQ(e.star, c.expected);
    int count = 0;
    for (bool s : c.expected)
        count += s;
    EXPECT_EQ(e.count(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, StarRuleTest,
    ::testing::Values(
        StarCase{"LostEarnsNothing", false, false, 5, 10, 100, {false, false, false, false}},
        StarCase{"WonOnTheClockKnockedOut", true, true, 0, 100, 100, {true, false, false, false}},
        StarCase{"WonStandingOnTheClock", true, false, 1, 100, 100, {true, true, false, false}},
        StarCase{"WonWithTwoKills", true, true, 2, 80, 100, {true, false, true, false}},
        StarCase{"WonAtHalfTheClock", true, true, 0, 50, 100, {true, false, false, true}},
        StarCase{"JustPastHalf", true, true, 0, 50.5, 100, {true, false, false, false}},
        StarCase{"EveryStar", true, false, 3, 31, 120, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

BattleResult Win(int map, int level, double seconds, int kills) {
    BattleResult r;
    r.won = true;
    r.map = map;
    r.level = level;
    r.seconds = seconds;
    r.kills = kills;
    r.clock = 100;
    return r;
}

// Sets the first n flags, for tests where only their number matters; n may be at most 4.
LevelRecords::Earned Stars(int n) {
    LevelRecords::Earned e;
    for (int i = 0; i < n; ++i)
        e.star[i] = true;
    return e;
}

TEST(LevelRecordsTest, ReplaysOnlyImproveTheRecordAndTheLevelsStayApart) {
    // LevelRecords is handed no store but works on this one, so it has to exist before the first
    // Read or Keep.
    TempStore temp;
    EXPECT_FALSE(LevelRecords::Read(1, 3).won());
    LevelRecords::Keep(Win(1, 3, 72.8, 1), Stars(2));
    LevelRecords::Keep(Win(1, 3, 95.0, 4), Stars(1));  // slower, fewer stars, more kills
    LevelRecords::Keep(Win(1, 3, 41.2, 0), Stars(3));  // faster, more stars
    BattleResult loss = Win(1, 3, 5.0, 9);
    loss.won = false;
    LevelRecords::Keep(loss, Stars(0));  // a loss changes nothing
    // Each part keeps its own best: the stars and the time come from the third win, 41.2 being
    // held as 41 whole seconds, and the 4 kills from the second.
    const LevelRecords::Record r = LevelRecords::Read(1, 3);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.bestSeconds, 41);
    EXPECT_EQ(r.bestKills, 4);
    // Under keys of their own, per map and level.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Stars(1, 3)), 3);
    EXPECT_FALSE(LevelRecords::Read(0, 3).won());
    EXPECT_FALSE(LevelRecords::Read(1, 2).won());
    // Map and level run together without a separator would give 113 for both pairs, and the two
    // levels would share a record.
    EXPECT_NE(SaveKeys::Stars(1, 13), SaveKeys::Stars(11, 3));
}

// Nine stars read as the maximum, and a negative time reads as -1 whatever its size.
TEST(LevelRecordsTest, ADamagedStarCountReadsAsOneThatCanBe) {
    TempStore temp;
    temp.store().SetInt(SaveKeys::Stars(0, 0), 9);
    temp.store().SetInt(SaveKeys::BestTime(0, 0), -40);
    EXPECT_EQ(LevelRecords::Read(0, 0).stars, LevelRecords::kMaxStars);
    EXPECT_EQ(LevelRecords::Read(0, 0).bestSeconds, -1);
}

}  // namespace
