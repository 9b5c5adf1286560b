/*
 * Tests how the pacing rules decide when an interstitial may show and how many paid free-coin ads
 * a day allows. The tests load the caps from JSON, or take the defaults, then report battles and
 * ads and compare the verdict. Battle counts, ad times and the daily count live in the save, so
 * the tests also write that store directly, reopen it under a new AdPacing and move the wall
 * clock.
 */
#include "frontend/ads/AdPacing.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/system/DateTime.h"
#include "engine/system/WallClock.h"
#include "tests/support/TempStore.h"

namespace {

using Verdict = AdPacing::Verdict;

// The shipped caps on a fresh save, the wall clock at noon.
class AdPacingTest : public ::testing::Test {
protected:
    // Starting at noon leaves twelve hours to midnight, which the free-coin cases rely on to land
    // on either side of the day's end.
    AdPacingTest() : clock(*engine::DateTime::FromCivil(2026, 3, 10, 12, 0, 0)) {
        pacing.Configure(AdPacingData{});
    }
    void Battles(int n) {
        for (int i = 0; i < n; ++i)
            pacing.BattleBegun();
    }

    // Members are built in this order and destroyed in reverse, so the temporary store and the set
    // clock are there for as long as pacing is.
    TempStore temp;
    engine::ScopedWallClock clock;
    AdPacing pacing;
};

TEST(ShippedAdPacing, ReadsAndPaysFreeCoinsBelowTheLeastAWinPays) {
    AdPacingData data;
    // An impossible value, so the check for more than zero below passes only if Load really filled
    // the field.
    data.freeCoins = -1;
    const AssetStatus status = AdPacingData::Load(Assets::DataFile(AdPacingData::kFileName), data);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_GE(data.freeBattles, 2);
    EXPECT_GE(data.minSecondsApart, 120);
    EXPECT_GE(data.minBattlesApart, 2);
    EXPECT_GE(data.quietSecondsAfterAd, 30);
    EXPECT_GE(data.freeCoinsPerDay, 1);
    EXPECT_GT(data.freeCoins, 0);
    EXPECT_LE(data.freeCoins, 500);  // a win pays 500 at the least
}

TEST(BadAdPacing, OneLineNamesTheFileAndTheField) {
    const auto dir = std::filesystem::temp_directory_path() / "zorbul-adpacing-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "adpacing.json";
    const std::string coins = R"("freeCoins":{"perDay":3,"coins":500})";
    // Leaves out freeBattles and the braces, so each case can put its own freeBattles in front: -1
    // to be refused, 2 to be accepted.
    const std::string inter =
        R"("minSecondsApart":120,"minBattlesApart":2,"quietSecondsAfterAd":30)";
    const struct {
        std::string json, expected;
    } cases[] = {
        {"{" + coins + "}", "field 'interstitial' is missing"},
        {R"({"interstitial":{"freeBattles":-1,)" + inter + "}," + coins + "}",
         "interstitial: field 'freeBattles'"},
        {R"({"interstitial":{"freeBattles":2,)" + inter +
             R"(},"freeCoins":{"perDay":3,"coins":0}})",
         "freeCoins: field 'coins'"},
        {R"({"interstitial":{"freeBattles":2,)" + inter + "}}", "field 'freeCoins' is missing"},
    };
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(file) << c.json;
        AdPacingData data;
        // A marker to recognise afterwards: no case holds 7, so finding it again means Load did
        // not write the field, even when the fault lies in another section.
        data.freeCoins = 7;
        const AssetStatus status = AdPacingData::Load(file, data);
        ASSERT_FALSE(status.ok()) << c.json;
        // Searching backwards from position 0 can match only at the very start, so the error must
        // begin with the path, not merely contain it.
        EXPECT_EQ(status.error.rfind(file.string() + ": ", 0), 0u) << status.error;
        EXPECT_NE(status.error.find(c.expected), std::string::npos) << status.error;
        EXPECT_EQ(data.freeCoins, 7) << "a bad file changes nothing";
    }
    std::filesystem::remove_all(dir);
}

// One row of history, told as ages counted back from now. With battlesBefore at -1, sinceShown is
// not used.
struct PacingCase {
    const char* name;
    int battlesBefore;   // battles begun before the last interstitial (-1: none showed)
    int battlesAfter;    // battles begun since
    double sinceShown;   // seconds from the last interstitial to now
    double sinceClosed;  // seconds from the last full-screen ad's close to now (-1: none)
    Verdict expected;
};

class PacingTable : public AdPacingTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTable, BattleCountsAndTimesAgainstTheCaps) {
    const PacingCase& c = GetParam();
    const double now = 1000.0;
    // The order matters: the interstitial has to be reported between the two batches of battles so
    // that only the second counts as since then. TwoBattlesInUnderTwoMinutes begins 2 battles,
    // shows at 881, begins 2 more, closes at 890 and asks at 1000. Battles and quiet time are then
    // enough, but 119 seconds since showing is too soon, while 121 in the row above passes.
    if (c.battlesBefore >= 0) {
        Battles(c.battlesBefore);
        pacing.InterstitialShown(now - c.sinceShown);
    }
    Battles(c.battlesAfter);
    // Independent of the interstitial: a row may have a close without one, as an app-open or
    // rewarded ad gives.
    if (c.sinceClosed >= 0.0) pacing.FullScreenAdClosed(now - c.sinceClosed);
    EXPECT_EQ(pacing.Interstitial(now), c.expected) << c.name;
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Caps, PacingTable,
    ::testing::Values(
        PacingCase{"FreshSave", -1, 0, 0, -1, Verdict::FirstBattles},
        PacingCase{"OneBattle", -1, 1, 0, -1, Verdict::FirstBattles},
        PacingCase{"OnTheWayToTheThirdBattle", -1, 2, 0, -1, Verdict::Allowed},
        PacingCase{"AppOpenAtStartThenFirstBattles", -1, 1, 0, 100, Verdict::FirstBattles},
        PacingCase{"TwoBattlesAndTwoMinutesLater", 2, 2, 121, 110, Verdict::Allowed},
        PacingCase{"OneBattleLater", 2, 1, 600, 590, Verdict::TooFewBattles},
        PacingCase{"TwoBattlesInUnderTwoMinutes", 2, 2, 119, 110, Verdict::TooSoon},
        PacingCase{"ARewardedAdClosedSecondsAgo", 2, 5, 600, 29, Verdict::JustAfterAnAd},
        PacingCase{"QuietLongEnough", -1, 4, 0, 31, Verdict::Allowed}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts a damaged save holds at the ends of an int: a battle begun at the top stays there, and
// the battles since the last interstitial are counted without wrapping.
TEST_F(AdPacingTest, StoredCountsAtTheEndsOfAnIntNeitherWrapNorOverflow) {
    // Plain int arithmetic would fail here: INT_MAX + 1 overflows, and so does 6 - INT_MIN, which
    // is 2147483654. With both counts at INT_MAX the difference is 0, hence too few battles.
    const struct {
        int battles, lastInterstitial;
        int counted;  // the battles after one more begins
        Verdict expected;
    } cases[] = {{INT_MAX, -1, INT_MAX, Verdict::Allowed},
                 {INT_MAX, INT_MIN, INT_MAX, Verdict::Allowed},
                 {INT_MAX, INT_MAX, INT_MAX, Verdict::TooFewBattles},
                 {5, INT_MIN, 6, Verdict::Allowed}};
    for (const auto& c : cases) {
        temp.store().SetInt(SaveKeys::AdBattles, c.battles);
        temp.store().SetInt(SaveKeys::AdInterstitialBattles, c.lastInterstitial);
        pacing.BattleBegun();
        EXPECT_EQ(temp.store().GetInt(SaveKeys::AdBattles), c.counted) << c.battles;
        EXPECT_EQ(pacing.Interstitial(1000.0), c.expected)
            << c.battles << " " << c.lastInterstitial;
    }
}

// The last ad is kept in the save: a restart (a fresh run, times from zero) reads it through the
// wall clock, and a clock set back reads as just now.
TEST_F(AdPacingTest, ARestartKeepsTheWaitsAndAClockSetBackStartsThemAgain) {
    // Five battles come before the ad and two after it, so the battle caps are met and only the
    // waits can decide the verdicts below.
    Battles(5);
    pacing.InterstitialShown(50.0);
    pacing.FullScreenAdClosed(55.0);
    Battles(2);
    const struct {
        double wallSeconds;  // from the close to the new run's check
        Verdict expected;
    } cases[] = {{10, Verdict::JustAfterAnAd},
                 {60, Verdict::TooSoon},
                 {125, Verdict::Allowed},
                 {-3600, Verdict::JustAfterAnAd}};
    const engine::DateTime closed = engine::WallClock::Now();
    for (const auto& c : cases) {
        temp.Reopen();
        // A new object has nothing in memory, so its answer can come only from the reopened store.
        AdPacing restarted;
        restarted.Configure(AdPacingData{});
        clock.Set(closed.AddSeconds(c.wallSeconds));
        // At half a second into the new run, the old run's times of 50 and 55 would lie in the
        // future, so they can't be compared with it directly.
        EXPECT_EQ(restarted.Interstitial(0.5), c.expected) << c.wallSeconds << " s later";
    }
    // The 5 and 2 battles are still counted after four reopenings.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::AdBattles), 7);
}

TEST_F(AdPacingTest, FreeCoinsComeAFewTimesAWallClockDay) {
    const int perDay = AdPacingData{}.freeCoinsPerDay;
    // From noon, 11.5 hours later is 23:30 on the same day and 12.5 is 00:30 on the next, so the
    // count follows the calendar date and not a span of 24 hours. Going back to an earlier date
    // does not clear it.
    const struct {
        const char* name;
        double hours;  // from the day's last paid ad
        int today;
    } cases[] = {{"LaterTheSameDay", 11.5, perDay},
                 {"TheNextDay", 12.5, 0},
                 {"ClockSetBackADay", -24, perDay},
                 {"ClockSetBackAYear", -24 * 365, perDay}};
    const engine::DateTime noon = engine::WallClock::Now();
    for (const auto& c : cases) {
        clock.Set(noon);
        // The cases share one store and one pacing object, so the used-up count of the case before
        // must go first.
        temp.store().DeleteKey(SaveKeys::FreeCoinsAdCount);
        temp.store().DeleteKey(SaveKeys::FreeCoinsAdDay);
        for (int i = 0; i < perDay; ++i) {
            EXPECT_TRUE(pacing.FreeCoinsLeft()) << c.name;
            pacing.FreeCoinsPaid();
        }
        EXPECT_FALSE(pacing.FreeCoinsLeft()) << c.name;
        clock.Set(noon.AddSeconds(c.hours * 3600));
        EXPECT_EQ(pacing.FreeCoinsToday(), c.today) << c.name;
        // Ties the two answers together: coins are left exactly while today's count is under the
        // daily cap.
        EXPECT_EQ(pacing.FreeCoinsLeft(), c.today < perDay) << c.name;
    }
}

}  // namespace
