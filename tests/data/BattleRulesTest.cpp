/*
 * Takes the shipped battle rules, damages one field in memory, writes the result to a temporary
 * file and loads that. The load must report the exact section and field, and must leave the
 * caller's rules unchanged. Starting from the shipped file keeps the rest of the document valid,
 * so the damaged field is the one fault to find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/Assets.h"
#include "data/BattleRules.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;

namespace {

// Parsed afresh on each call, so one case's damage cannot reach the next.
json Shipped() {
    std::ifstream in(Assets::DataFile(BattleRules::kFileName));
    return json::parse(in);
}

// The damage function edits the parsed document in place, before it is written out.
struct BadCase {
    const char* name;
    std::function<void(json&)> damage;
    std::string expected;
};

class BadBattleRulesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBattleRulesTest, OneLineNamesTheFileAndTheFieldAndNothingIsKept) {
    const BadCase& c = GetParam();
    json doc = Shipped();
    c.damage(doc);
    const TempFolder temp("rules");
    const auto file = temp.Write("battlerules.json", doc.dump());
    BattleRules out;
    // A marker that the file cannot supply: the case with noThanksAfter at 6 is past the offer, so
    // the shipped offerSeconds is below 6 and 7 can only be the value set here.
    out.revive.offerSeconds = 7.0;
    const AssetStatus status = BattleRules::Load(file, out);
    EXPECT_EQ(status.error, file.string() + ": " + c.expected);
    EXPECT_EQ(out.revive.offerSeconds, 7.0);
}

// The cases cover a missing field, two fields that contradict each other, a number outside its
// range and a value of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadBattleRulesTest,
    ::testing::Values(BadCase{"MissingOffer", [](json& d) { d["revive"].erase("offerSeconds"); },
                              "revive: field 'offerSeconds' is missing"},
                      BadCase{"NoThanksPastTheOffer",
                              [](json& d) { d["revive"]["noThanksAfter"] = 6; },
                              "revive: field 'noThanksAfter' must not be past 'offerSeconds'"},
                      BadCase{"NoKillsNeeded", [](json& d) { d["stars"]["killsForStar"] = 0; },
                              "stars: field 'killsForStar' is 0, expected 1 to 100"},
                      BadCase{"WordForASpeed",
                              [](json& d) { d["fighters"]["runSpeedAtOne"] = "fast"; },
                              "fighters: field 'runSpeedAtOne' must be a number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
