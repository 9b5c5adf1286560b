/*
 * Checks how a map and a difficulty setting pick a tier, first on the shipped curve, then on a
 * tiny one built by hand to reach its ends, and last how damaged files are refused. A map gives a
 * base tier and the setting shifts it up or down. The fault cases look for a telling part of the
 * message, not the whole text, and require the output to stay empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Assets.h"
#include "data/ChallengeCurve.h"
#include "tests/support/TempFolder.h"

namespace {

using Setting = ChallengeCurve::Setting;

// The game's own curve: every map plays a tier of its own, each later map a harder one, and the
// setting moves the whole curve: Easy on a map is Normal on the map before, Hard the map after.
TEST(ChallengeCurve, TheGamesCurveGrowsMapByMapAndTheSettingShiftsIt) {
    ChallengeCurve curve;
    ASSERT_TRUE(ChallengeCurve::Load(Assets::DataFile(ChallengeCurve::kFileName), curve).ok());
    // Starts at 1 because each round compares a map with the one before it.
    for (int m = 1; m < Counts::kMaps; ++m) {
        const ChallengeTier& before = curve.For(m - 1, Setting::Normal);
        const ChallengeTier& now = curve.For(m, Setting::Normal);
        // The tier number must rise strictly, while the single values below may stay level from
        // one map to the next.
        EXPECT_GT(curve.TierIndex(m, Setting::Normal), curve.TierIndex(m - 1, Setting::Normal));
        // Opponents that notice more, come in greater numbers, strike sooner; less time to hunt.
        EXPECT_GE(now.sight, before.sight) << m;
        EXPECT_GE(now.reinforcements, before.reinforcements) << m;
        EXPECT_LE(now.windUp, before.windUp) << m;
        EXPECT_LE(now.huntPerDefender, before.huntPerDefender) << m;
        EXPECT_EQ(curve.TierIndex(m, Setting::Easy), curve.TierIndex(m - 1, Setting::Normal));
        EXPECT_EQ(curve.TierIndex(m - 1, Setting::Hard), curve.TierIndex(m, Setting::Normal));
    }
    // The first map's Zorbuls only roam; below it Easy is gentler still, above the last Hard is
    // harder still.
    EXPECT_EQ(curve.For(0, Setting::Normal).sight, 0.f);
    // Strict comparisons, so the shipped file needs at least one tier below the first map's and
    // one above the last map's. If either were lacking, the shift would stop at the end and both
    // settings would play the same tier.
    EXPECT_LT(curve.TierIndex(0, Setting::Easy), curve.TierIndex(0, Setting::Normal));
    EXPECT_GT(curve.TierIndex(4, Setting::Hard), curve.TierIndex(4, Setting::Normal));
    for (const ChallengeTier& t : curve.tiers) {
        EXPECT_GE(t.windUp, 0.3f) << t.name << ": a strike shows itself";
        EXPECT_LE(t.windUp, 0.5f) << t.name;
    }
}

TEST(ChallengeCurve, AShiftPastTheEndsStaysOnTheCurve) {
    ChallengeCurve curve;
    // Three tiers give the valid numbers 0 to 2. Easy on map 0 is 0 - 2 = -2, held at 0; Hard on
    // map 4 is 2 + 2 = 4, held at 2. Map 9 has no entry among the five, so it takes the last one,
    // 2, with a shift of 0.
    curve.tiers.resize(3);
    curve.maps = {0, 1, 1, 2, 2};
    curve.shift = {-2, 0, 2};
    EXPECT_EQ(curve.TierIndex(0, Setting::Easy), 0);
    EXPECT_EQ(curve.TierIndex(4, Setting::Hard), 2);
    EXPECT_EQ(curve.TierIndex(9, Setting::Normal), 2);  // a map past the last plays the last
}

// The fault is a fragment that must occur somewhere in the message.
struct Bad {
    const char* name;
    const char* json;
    const char* fault;
};

// A macro rather than a constant, so that the compiler joins it with the string literals around
// it. It is a complete valid tier; the cases that use it go wrong elsewhere.
#define TIER                                                                                  \
    "{\"name\":\"t\",\"sight\":0,\"teamSight\":0,\"flee\":0,\"fleeSpeed\":4,\"hideRange\":0," \
    "\"hideChance\":0,\"hideEvery\":10,\"windUp\":0.4,\"calm\":5,\"defendClock\":1,"          \
    "\"huntBase\":30,\"huntPerDefender\":5,\"reinforcements\":0,\"arriveEvery\":20,"          \
    "\"arriveWhenClear\":5}"
// Begins with a comma because it follows the maps array directly.
#define SHIFT ",\"shift\":{\"easy\":-1,\"hard\":1}"

class ChallengeFaults : public ::testing::TestWithParam<Bad> {};

TEST_P(ChallengeFaults, AreOneLineNamingTheFileAndField) {
    const TempFolder temp("challenge");
    const auto file = temp.Write("challenge.json", GetParam().json);
    ChallengeCurve out;
    const AssetStatus status = ChallengeCurve::Load(file, out);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("challenge"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(GetParam().fault), std::string::npos) << status.error;
    EXPECT_EQ(status.error.find('\n'), std::string::npos);
    // The curve was empty before the load, so a tier found here would have come from the refused
    // file.
    EXPECT_TRUE(out.tiers.empty()) << "left untouched";
}

// MapOffTheCurve has one tier, so 0 is the sole valid number and its final 1 is refused.
// EasierLater goes 0, 1, 0 and fails at the step down. EasyUpwards writes its own shift because
// Easy has to be +1 there. UnseenStrike stops after windUp and lacks the later fields, yet the
// short wind-up is the fault expected.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChallengeFaults,
    ::testing::Values(
        Bad{"BrokenJson",
            "{\"tiers\":[" TIER "],\"maps\":[0,0,0,0,0]" SHIFT ",\"x\":", "not valid JSON"},
        Bad{"NoTiers", "{\"tiers\":[],\"maps\":[0,0,0,0,0]" SHIFT "}", "1 to 16 tiers"},
        Bad{"FourMaps", "{\"tiers\":[" TIER "],\"maps\":[0,0,0,0]" SHIFT "}", "each of the 5"},
        Bad{"MapOffTheCurve", "{\"tiers\":[" TIER "],\"maps\":[0,0,0,0,1]" SHIFT "}",
            "tier numbers from 0 to 0"},
        Bad{"EasierLater", "{\"tiers\":[" TIER "," TIER "],\"maps\":[0,1,0,1,1]" SHIFT "}",
            "must not get easier"},
        Bad{"EasyUpwards",
            "{\"tiers\":[" TIER "," TIER "],\"maps\":[0,0,0,0,0],"
            "\"shift\":{\"easy\":1,\"hard\":1}}",
            "easy"},
        Bad{"UnseenStrike",
            "{\"tiers\":[{\"name\":\"t\",\"sight\":0,\"teamSight\":0,\"flee\":0,\"fleeSpeed\":4,"
            "\"hideRange\":0,\"hideChance\":0,\"hideEvery\":10,\"windUp\":0.05}],"
            "\"maps\":[0,0,0,0,0]" SHIFT "}",
            "windUp"},
        Bad{"NoName", "{\"tiers\":[{\"sight\":0}],\"maps\":[0,0,0,0,0]" SHIFT "}", "name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
