/*
 * Checks the shipped character and enemy lists, the random enemy draws made from them, and the
 * fault text for damaged lists. The shipped lists are loaded with Named as the source of
 * templates, so cards carry a recognisable name without a character being built. The damaged
 * documents are joined from the constants further down, which hold the valid sections around the
 * faulty one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/Assets.h"
#include "data/CardLists.h"
#include "engine/core/Random.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives a template whose name is the character's and whose builder aborts. A load or draw that
// tried to build an object would end the test program, so these tests also hold both to handing
// out templates.
engine::Template Named(PlayerType t) {
    return {std::string(PlayerTypeName(t)), []() -> engine::GameObject& { std::abort(); }};
}

TEST(ShippedCards, ListsFollowTheCharacterOrder) {
    CardLists cards;
    const AssetStatus status =
        CardLists::Load(Assets::DataFile(CardLists::kFileName), cards, Named, Named);
    ASSERT_TRUE(status.ok()) << status.error;
    ASSERT_EQ(cards.players.CameraManData.size(), 5u);
    ASSERT_EQ(cards.players.ZorbulData.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        // The position in the list must equal the enum value, so that a character number can serve
        // as an index: entry 3 has to be the character with value 3.
        EXPECT_EQ(static_cast<int>(cards.players.CameraManData[i].Name), i);
        EXPECT_EQ(cards.players.CameraManData[i].Template.name,
                  PlayerTypeName(static_cast<PlayerType>(i)));
    }
    EXPECT_EQ(cards.players.ZorbulData[1].Name, PlayerType::ZorbulSpider);
    EXPECT_FALSE(cards.enemies._TVenemyData.empty());
    EXPECT_FALSE(cards.enemies._ZorbulEnemyData.empty());
}

TEST(ShippedCards, EnemyDrawsCoverEachListAndStayOnTheirSide) {
    CardLists cards;
    ASSERT_TRUE(CardLists::Load(Assets::DataFile(CardLists::kFileName), cards, Named, Named).ok());
    // A fixed seed makes the draws repeat from run to run, so the coverage checks below do not
    // pass or fail by chance.
    engine::Random::Seed(7);
    std::set<std::string> tv, zorbul;
    // The sets drop repeated names, so after 400 draws a set as large as its list means that each
    // entry came up. This also needs the names within a list to differ; a duplicate entry would
    // leave the set one short.
    for (int i = 0; i < 400; ++i) {
        tv.insert(cards.enemies.GetTVenemy().name);
        zorbul.insert(cards.enemies.GetZorbulenemy().name);
    }
    EXPECT_EQ(tv.size(), cards.enemies._TVenemyData.size());
    EXPECT_EQ(zorbul.size(), cards.enemies._ZorbulEnemyData.size());
    // A drawn name is turned back into its character type to check the side. The lookup's result
    // is dereferenced directly, so it has to be a known name.
    for (const auto& n : zorbul)
        EXPECT_TRUE(IsZorbul(*PlayerTypeFromName(n)));
}

struct BadCardsCase {
    const char* name;
    std::string json;
    std::string expected;
};

// These loads pass no template sources, unlike the shipped ones above.
class BadCardsTest : public ::testing::TestWithParam<BadCardsCase> {};

TEST_P(BadCardsTest, OneLineNamesTheFault) {
    const TempFolder temp("cards");
    const auto file = temp.Write("cards.json", GetParam().json);
    CardLists cards;
    const AssetStatus status = CardLists::Load(file, cards);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
}

// Fragments without outer braces, to be joined with commas inside PlayerCardList. The five names
// follow the order that the shipped list is held to.
const std::string kCams =
    R"("CameraManData":[{"Name":"CamSecurity","Price":0,"isUnlocked":true},)"
    R"({"Name":"CamMovie","Price":0,"isUnlocked":true},{"Name":"CamTV","Price":0,"isUnlocked":true},)"
    R"({"Name":"CamSpeaker","Price":0,"isUnlocked":true},{"Name":"CamTitan","Price":0,"isUnlocked":true}])";
const std::string kZorbuls = R"("ZorbulData":[{"Name":"ZorbulSimple","Price":0,"isUnlocked":true},)"
                             R"({"Name":"ZorbulSpider","Price":0,"isUnlocked":true}])";
const std::string kLevels = R"("LevelCardList":{"OneVsOne":[]})";

// SwappedOrder holds a single character, so it is the count of 5 that refuses it. EmptyEnemies
// leaves both enemy lists empty and expects the first to be named. WrongSide keeps the TV list
// valid, so the fault can come only from the CamTV entry among the Zorbuls.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadCardsTest,
    ::testing::Values(
        BadCardsCase{
            "SwappedOrder",
            R"({"PlayerCardList":{"CameraManData":[{"Name":"CamMovie","Price":0,"isUnlocked":true}]}})",
            "PlayerCardList: field 'CameraManData' must hold exactly 5 characters"},
        BadCardsCase{"EmptyEnemies",
                     "{\"PlayerCardList\":{" + kCams + "," + kZorbuls +
                         R"(},"EnemyCardList":{"_TVenemyData":[],"_ZorbulEnemyData":[]},)" +
                         kLevels + "}",
                     "EnemyCardList: field '_TVenemyData' must not be empty"},
        BadCardsCase{"WrongSide",
                     "{\"PlayerCardList\":{" + kCams + "," + kZorbuls +
                         R"(},"EnemyCardList":{"_TVenemyData":[{"Name":"CamTV"}],)"
                         R"("_ZorbulEnemyData":[{"Name":"CamTV"}]},)" +
                         kLevels + "}",
                     "EnemyCardList: _ZorbulEnemyData[0]: must name a Zorbul character"},
        BadCardsCase{
            "UnknownName",
            "{\"PlayerCardList\":{" + kCams + "," + kZorbuls +
                R"(},"EnemyCardList":{"_TVenemyData":[{"Name":"CamRadio"}],)"
                R"("_ZorbulEnemyData":[{"Name":"ZorbulSimple"}]},)" +
                kLevels + "}",
            "EnemyCardList: _TVenemyData[0]: field 'Name' names no character: 'CamRadio'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
