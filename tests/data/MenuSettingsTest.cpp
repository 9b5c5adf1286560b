/*
 * Checks the menu settings: the shipped file must load with store addresses that the address
 * opener allows, and damaged files must be refused with one exact fault line. Each damaged
 * document is joined from shared good pieces and one fault, written to the fixture's temporary
 * folder and loaded over settings that already hold a marker. The marker must survive the refusal.
 */
#include "data/MenuSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/Assets.h"
#include "engine/system/AddressOpener.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ShippedMenuSettings, StorePagesOpenAndEveryAvatarIsACharacter) {
    MenuSettings menu;
    const AssetStatus status = MenuSettings::Load(Assets::DataFile(MenuSettings::kFileName), menu);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_TRUE(engine::AddressOpener::IsAllowed(menu.gameStorePageUrl));
    EXPECT_TRUE(engine::AddressOpener::IsAllowed(menu.developerStorePageUrl));
    // Each address could pass the check above and still be the same page pasted twice.
    EXPECT_NE(menu.gameStorePageUrl, menu.developerStorePageUrl);
    EXPECT_GE(menu.avatars.size(), 4u);
}

struct BadMenuCase {
    const char* name;
    std::string json;
    std::string expected;  // the fault line after the file name
};

// Holds two good members without braces or a trailing comma, so that each case can wrap it and add
// its own avatars.
const std::string kPages =
    "\"gameStorePageUrl\":\"https://example.org/g\",\"developerStorePageUrl\":\"market://dev\"";
const std::string kAvatar = "{\"character\":\"CamTV\",\"background\":[0.1,0.2,0.3]}";

class BadMenuSettings : public ::testing::TestWithParam<BadMenuCase> {
protected:
    TempFolder folder{"menu"};
    const std::filesystem::path& dir = folder.path();
};

TEST_P(BadMenuSettings, OneLineNamesTheFileAndTheField) {
    const auto file = dir / "menu.json";
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // Load opens the file.
    std::ofstream(file) << GetParam().json;
    MenuSettings menu;
    // No case's file contains this value. In NoAvatars, for one, both addresses are good and the
    // fault comes after them, so a loader that filled the settings as it read would lose the
    // marker.
    menu.gameStorePageUrl = "kept";
    const AssetStatus status = MenuSettings::Load(file, menu);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(menu.gameStorePageUrl, "kept");
}

// Avatars count from 0: UnknownCharacter puts a good one first, so its fault is at avatars[1]. The
// two colour cases differ in kind: [0,2,0] has three channels with one above 1, while [0,1] has
// too few channels and gets another message.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadMenuSettings,
    ::testing::Values(
        BadMenuCase{"FileAddress",
                    "{\"gameStorePageUrl\":\"file:///bin/sh\",\"developerStorePageUrl\":\"x\","
                    "\"avatars\":[" +
                        kAvatar + "]}",
                    "field 'gameStorePageUrl' must be an http, https or market address"},
        BadMenuCase{"MissingPage", "{\"gameStorePageUrl\":\"https://a.example\"}",
                    "field 'developerStorePageUrl' is missing"},
        BadMenuCase{"NoAvatars", "{" + kPages + ",\"avatars\":[]}",
                    "field 'avatars' must hold 1 to 24 avatars"},
        BadMenuCase{"UnknownCharacter",
                    "{" + kPages + ",\"avatars\":[" + kAvatar +
                        ",{\"character\":\"Robot\",\"background\":[0,0,0]}]}",
                    "avatars[1]: field 'character' names no character: 'Robot'"},
        BadMenuCase{
            "RandomIsNoPortrait",
            "{" + kPages + ",\"avatars\":[{\"character\":\"random\",\"background\":[0,0,0]}]}",
            "avatars[0]: field 'character' names no character: 'random'"},
        BadMenuCase{
            "BrightColour",
            "{" + kPages + ",\"avatars\":[{\"character\":\"CamTV\",\"background\":[0,2,0]}]}",
            "avatars[0]: field 'background' must be three numbers from 0 to 1"},
        BadMenuCase{"TwoChannels",
                    "{" + kPages + ",\"avatars\":[{\"character\":\"CamTV\",\"background\":[0,1]}]}",
                    "avatars[0]: field 'background' must be [r, g, b]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
