/*
 * Checks the data the shop sells from: the roster of characters and the wearable items. The
 * shipped files must load and meet rules of order, price and variety. The fault cases start from
 * those same shipped files: each parses a fresh copy, damages one spot, writes the result to a
 * temporary folder and loads it with the loader that matches the file. The error must then equal
 * the expected line exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "data/Assets.h"
#include "data/RosterData.h"
#include "data/WearablesData.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;

namespace {

// Parsing throws if the asset is missing or is not JSON, which ends the test that asked for it.
json Shipped(const char* fileName) {
    std::ifstream in(Assets::DataFile(fileName));
    return json::parse(in);
}

// Writes `doc` to a temporary file, loads it with `load` and returns the fault line.
template <class Loader>
std::string FaultOf(const json& doc, Loader load, std::filesystem::path& file) {
    // The path goes back through the file argument because the expected line begins with it. The
    // folder object lasts only for this call, so the caller may use the path as text but should
    // not open it.
    const TempFolder temp("shop");
    file = temp.Write("shop.json", doc.dump());
    return load(file).error;
}

TEST(ShippedRoster, FiveCameraMenInOrderAndAFairFirstPrice) {
    RosterData roster;
    const AssetStatus status = RosterData::Load(Assets::DataFile(RosterData::kFileName), roster);
    ASSERT_TRUE(status.ok()) << status.error;
    ASSERT_EQ(roster.characters.size(), 5u);
    // The value of the character's name must equal its place in the list, so the roster follows
    // the order of the characters.
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(static_cast<int>(roster.characters[n].Name), n);
    EXPECT_EQ(roster.characters[0].cost, 0);
    // The cheapest character bought with coins takes about three wins (500 to 999 coins each,
    // on top of the 500 a new save starts with): out of reach after two average wins, within
    // reach after three.
    int cheapest = 1 << 30;
    // Starts at 1 because character 0 costs nothing. If no character were bought with coins,
    // cheapest would keep its huge starting value and the upper bound below would fail.
    for (int n = 1; n < 5; ++n)
        if (roster.characters[n].unlock == RosterData::Unlock::UnlockByCoins)
            cheapest = std::min(cheapest, roster.characters[n].cost);
    // Takes 750 coins as the average win, so the price must be more than 2000 and at most 2750.
    EXPECT_GT(cheapest, 500 + 2 * 750);
    EXPECT_LE(cheapest, 500 + 3 * 750);
}

TEST(ShippedWearables, FiveToTenDistinctItemsOfEachType) {
    WearablesData wear;
    const AssetStatus status =
        WearablesData::Load(Assets::DataFile(WearablesData::kFileName), wear);
    ASSERT_TRUE(status.ok()) << status.error;
    for (const auto& items : wear.types) {
        EXPECT_GE(items.size(), 5u);
        EXPECT_LE(items.size(), 10u);
        // A set keeps one of each look, so it ends up smaller than the list as soon as two items
        // share one.
        std::set<std::string> looks;
        for (const auto& item : items) {
            looks.insert(item.look);
            EXPECT_GT(item.Price, 0);
        }
        EXPECT_EQ(looks.size(), items.size()) << "two items of a type share a look";
    }
}

// The damage is a function that edits a good document in place, so a case states only what it
// breaks and the rest stays as shipped.
struct BadCase {
    const char* name;
    const char* file;  // the shipped asset the case damages
    std::function<void(json&)> damage;
    std::string expected;
};

class BadShopDataTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadShopDataTest, OneLineNamesTheFileAndTheField) {
    const BadCase& c = GetParam();
    // Parsed anew for each case, so the damage of one case cannot reach the next.
    json doc = Shipped(c.file);
    c.damage(doc);
    std::filesystem::path file;
    std::string error;
    // Wrapping the name in a std::string makes this compare the text and not two addresses.
    if (std::string(c.file) == RosterData::kFileName) {
        error = FaultOf(
            doc,
            [](const auto& f) {
                RosterData r;
                return RosterData::Load(f, r);
            },
            file);
    } else {
        error = FaultOf(
            doc,
            [](const auto& f) {
                WearablesData w;
                return WearablesData::Load(
                    f, w, [](int, std::string_view look) { return look != "Unknown"; });
            },
            file);
    }
    EXPECT_EQ(error, file.string() + ": " + c.expected);
}

// The cases index into the shipped lists, so those must be long enough: Caps[3] needs four caps,
// and the test above demands at least five items of each type. In OutOfOrder two entries are wrong
// after the swap, but the line names the first, index 1, and who belongs there.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadShopDataTest,
    ::testing::Values(
        BadCase{"MissingCost", RosterData::kFileName,
                [](json& d) { d["characters"][1].erase("cost"); },
                "characters[1]: field 'cost' is missing"},
        BadCase{"NegativeCost", RosterData::kFileName,
                [](json& d) { d["characters"][2]["cost"] = -5; },
                "characters[2]: field 'cost' is -5, expected 0 to 1000000"},
        BadCase{"ZorbulInTheRoster", RosterData::kFileName,
                [](json& d) { d["characters"][4]["Name"] = "ZorbulSimple"; },
                "characters[4]: field 'Name' names no camera-headed character: 'ZorbulSimple'"},
        BadCase{"UnknownCharacter", RosterData::kFileName,
                [](json& d) { d["characters"][0]["Name"] = "CamRadio"; },
                "characters[0]: field 'Name' names no camera-headed character: 'CamRadio'"},
        BadCase{"OutOfOrder", RosterData::kFileName,
                [](json& d) { std::swap(d["characters"][1], d["characters"][2]); },
                "characters[1]: field 'Name' must be 'CamMovie' (entries follow the character "
                "order)"},
        BadCase{"SixCharacters", RosterData::kFileName,
                [](json& d) { d["characters"].push_back(d["characters"][0]); },
                "field 'characters' must hold exactly 5 characters, the camera-headed ones in "
                "their order"},
        BadCase{"UnknownUnlock", RosterData::kFileName,
                [](json& d) { d["characters"][3]["unlock"] = "Free"; },
                "characters[3]: field 'unlock' must be UnlockWithAd, UnlockByCoins or "
                "UnlockByLevles, not 'Free'"},
        BadCase{"StatAboveOne", RosterData::kFileName,
                [](json& d) { d["characters"][0]["speed"] = 1.5; },
                "characters[0]: field 'speed' is 1.5, expected 0 to 1"},
        BadCase{"MissingPrice", WearablesData::kFileName,
                [](json& d) { d["Glasses"][0].erase("Price"); },
                "Glasses[0]: field 'Price' is missing"},
        BadCase{"NegativePrice", WearablesData::kFileName,
                [](json& d) { d["Caps"][3]["Price"] = -1; },
                "Caps[3]: field 'Price' is -1, expected 0 to 1000000"},
        BadCase{"ElevenGloves", WearablesData::kFileName,
                [](json& d) {
                    // Tops the list up to 11, one over the limit, whatever number is shipped. The
                    // copies are of a good item, so the count is the only fault.
                    while (d["Gloves"].size() < 11)
                        d["Gloves"].push_back(d["Gloves"][0]);
                },
                "field 'Gloves' must hold 1 to 10 items, not 11"},
        BadCase{"MissingType", WearablesData::kFileName, [](json& d) { d.erase("Glasses"); },
                "field 'Glasses' is missing"},
        BadCase{"UnknownLook", WearablesData::kFileName,
                [](json& d) { d["Caps"][0]["look"] = "Unknown"; },
                "Caps[0]: field 'look' names no Caps look: 'Unknown'"},
        BadCase{"BadColour", WearablesData::kFileName,
                [](json& d) { d["Gloves"][1]["trim"] = "red"; },
                "Gloves[1]: field 'trim' must be a colour written #rrggbb"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
