#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/GameAssets.h"
#include "content/SurvivingManagers.h"
#include "content/menu/MainMenuScene.h"
#include "data/PlayerSelection.h"
#include "data/RosterData.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/MainManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "progression/CharacterSelection.h"
#include "progression/ItemIntililizer.h"
#include "progression/PlayerSelManager.h"
#include "progression/ShopManager.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/TempStore.h"

using engine::GameObject;

namespace {

// The roster and the shop as the main menu builds them, tapped through like a player would.
class RosterShopMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ResetBattleStatics();
        MainManager::Instance.reset();
        PlayerSelManager::Instance.reset();
        PlayerSelManager::SelectedPlayerNum = 0;
        ShopManager::instance.reset();
        engine::UiSystem::Install(rt);
        ASSERT_TRUE(content::LoadGameAssets().ok());
        rt.RegisterScene(1, [] { content::BuildMainMenuScene(); });
        // A profile already saved, so the first-run name box stays shut.
        temp.store().SetInt(SaveKeys::firstTime, 2);
    }
    void TearDown() override {
        ResetBattleStatics();
        MainManager::Instance.reset();
    }

    void Open(int coins) {
        content::EnsureSurvivingManagers();
        temp.store().SetInt(SaveKeys::Coins, coins);
        rt.LoadSceneNow(1);
        rt.StepFrames(2, 0.02f);
    }
    GameObject* Find(const std::string& name) {
        for (GameObject* go : rt.activeScene().objects())
            if (go->name == name && go->activeInHierarchy()) return go;
        return nullptr;
    }
    bool Shown(const std::string& name) { return Find(name) != nullptr; }
    // The text of a label on screen, or "(not shown)": a check fails instead of crashing.
    std::string TextOf(const std::string& name) {
        GameObject* go = Find(name);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(not shown)";
    }
    // Taps a shown button, and lets a frame pass so what it opened is laid out.
    bool Tap(const std::string& name) {
        GameObject* go = Find(name);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        const bool clicked = button && engine::UiSystem::Click(*button);
        rt.StepFrame(0.02f);
        return clicked;
    }
    // The model on the stage spot, and the item of type t it shows (-1: none).
    GameObject* Model() {
        // The roster wakes when first opened; the menu holds it from the start.
        PlayerSelManager* roster =
            MainManager::Instance ? MainManager::Instance->PlayerManager.get() : nullptr;
        return roster && roster->CurrentPlayer ? roster->CurrentPlayer.get() : nullptr;
    }
    int ShownItem(int t) {
        auto* dress = Model()->GetComponent<ShopsWork::ItemIntililizer>();
        const auto& items = dress->ItemTypes[t].Item;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i].ItemObject->activeInHierarchy()) return i;
        return -1;
    }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(RosterShopMenuTest, MenuShowsTheStoredCharacterAndTheRosterBuysAndSelects) {
    temp.store().SetInt(SaveKeys::SelectedPlayer, 1);
    temp.store().SetInt(SaveKeys::Cars(1), 1);
    const int price = content::RosterAssets().characters[2].cost;
    Open(price);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->name, "menu model CamMovie");
    EXPECT_TRUE(Model()->activeInHierarchy());

    ASSERT_TRUE(Tap("characters"));
    EXPECT_FALSE(Shown("main menu panel"));
    ASSERT_TRUE(Shown("roster"));
    EXPECT_TRUE(Shown("select area"));
    EXPECT_EQ(TextOf("name"), "Movie Cam");
    ASSERT_TRUE(Tap("next"));
    EXPECT_EQ(Model()->name, "menu model CamTV");
    EXPECT_TRUE(Shown("buy area"));
    EXPECT_TRUE(Shown("watch ad"));
    EXPECT_FALSE(Shown("select area"));
    EXPECT_EQ(TextOf("price"), std::to_string(price));

    ASSERT_TRUE(Tap("buy"));
    EXPECT_TRUE(PlayerSelManager::IsOwned(2));
    EXPECT_FALSE(Shown("buy area"));
    ASSERT_TRUE(Tap("select"));
    EXPECT_EQ(PlayerSelection::selectedPlayer, 2);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::SelectedPlayer), 2);
    EXPECT_FALSE(Shown("roster"));
    EXPECT_TRUE(Shown("main menu panel"));
    EXPECT_EQ(Model()->name, "menu model CamTV");
}

// The ad button asks the menu's rewarded ads for the character-unlock reward, and the reward
// counts toward the browsed character.
TEST_F(RosterShopMenuTest, AdButtonAsksForTheUnlockRewardWhichCountsOnTheBrowsedCharacter) {
    Open(0);
    RewardedAdManager* ads = RewardedAdManager::instance.get();
    RewardAdPanels* panels = RewardAdPanels::instance.get();
    ASSERT_TRUE(ads && panels) << "the menu's rewarded ads and their reward panels";
    ASSERT_TRUE(Tap("characters"));
    ASSERT_TRUE(Tap("next"));
    ASSERT_TRUE(Tap("next"));  // Retro TV: two ads
    EXPECT_EQ(TextOf("total"), "2");
    ads->rewardNum = 0;
    ASSERT_TRUE(Tap("watch ad"));
    EXPECT_EQ(ads->rewardNum, 9);

    // Each ad watched to its end counts once on the browsed character: 1 of 2, then owned.
    panels->CheckAndGiveReward(ads->rewardNum);
    EXPECT_EQ(TextOf("watched"), "1");
    EXPECT_FALSE(PlayerSelManager::IsOwned(2));
    panels->CheckAndGiveReward(9);
    EXPECT_TRUE(PlayerSelManager::IsOwned(2));
    EXPECT_TRUE(Shown("select area"));
    EXPECT_FALSE(Shown("watch ad"));
}

// The stats card's bars rest at fixed values until a fighter is shown; from then on the bars
// hold the browsed fighter's stats, and each value label follows its bar frame after frame.
TEST_F(RosterShopMenuTest, TheStatsCardShowsTheBrowsedFighterAndItsLabelsFollowTheBars) {
    Open(0);
    CharacterSelection* follow = CharacterSelection::Instance.get();
    ASSERT_NE(follow, nullptr) << "placed in the menu";
    PlayerSelManager* roster = MainManager::Instance->PlayerManager.get();
    ASSERT_TRUE(roster);
    EXPECT_EQ(follow->healthSlider.get(), roster->healthSlider.get());
    EXPECT_FLOAT_EQ(follow->speedSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(follow->attackSlider->value(), 0.3f);

    const RosterData& data = content::RosterAssets();
    ASSERT_TRUE(Tap("characters"));
    rt.StepFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(roster->attackSlider->value(), data.characters[0].Attack)
        << "the first fighter shown is not overwritten by the resting values";
    ASSERT_TRUE(Tap("next"));
    rt.StepFrames(5, 0.02f);
    const RosterData::Entry& e = data.characters[1];  // Movie Cam: speed 0.7, attack 0.5
    ASSERT_FLOAT_EQ(e.speed, 0.7f);
    EXPECT_FLOAT_EQ(roster->attackSlider->value(), e.Attack);
    EXPECT_FLOAT_EQ(roster->speedSlider->value(), e.speed);
    EXPECT_EQ(TextOf("SPEED value"), "0.7");
    EXPECT_EQ(TextOf("ATTACK value"), "0.5");
    roster->healthSlider->SetValue(0.25f);
    rt.StepFrame(0.02f);
    EXPECT_EQ(TextOf("HEALTH value"), "0.25");
}

// The stats card says what the browsed fighter's stats do in battle, from the battle's rules.
TEST_F(RosterShopMenuTest, TheStatsCardSaysWhatTheStatsDoInBattle) {
    Open(0);
    ASSERT_TRUE(Tap("characters"));
    rt.StepFrames(5, 0.02f);
    const engine::Text* edge = Find("edge")->GetComponent<engine::Text>();
    EXPECT_EQ(edge->text, "Runs at the usual pace\nStrikes in 0.40 s\nRevive cover 2.5 s")
        << "Security Cam: every stat near the middle";
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(Tap("next"));
        rt.StepFrames(2, 0.02f);
    }
    EXPECT_EQ(edge->text, "Runs 7% slower\nStrikes in 0.32 s\nRevive cover 3.3 s, a spare life")
        << "Titan Cam: slow, quick to strike, sturdy";
}

// Escape, a phone's back key, leaves each of the menu's panels for the main panel.
TEST_F(RosterShopMenuTest, EscapeLeavesEachPanelForTheMainMenu) {
    Open(0);
    engine::ScriptedInput keys;
    const auto escape = [&] {
        keys.Now().Press(engine::Key::Escape);
        rt.StepFrame(0.02f);
        keys.Now().Release(engine::Key::Escape);
        rt.StepFrame(0.02f);
    };
    const std::pair<const char*, const char*> panels[] = {
        {"characters", "roster"},
        {"shop", "tab CAPS"},  // the panel shares its name with its button
        {"spin", "spin panel"},
        {"daily reward", "daily reward panel"}};
    for (const auto& [opener, panel] : panels) {
        ASSERT_TRUE(Tap(opener)) << opener;
        ASSERT_TRUE(Shown(panel)) << panel;
        escape();
        EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_TRUE(Shown("main menu panel")) << panel;
    }
}

// Each locked fighter of the shipped roster offers what unlocks it: a coin fighter its price and
// BUY alone, an ad fighter the ad button too, counting toward its own number of ads.
TEST_F(RosterShopMenuTest, LockedFightersOfferOnlyTheirOwnWayIn) {
    Open(0);
    ASSERT_TRUE(Tap("characters"));
    const RosterData& roster = content::RosterAssets();
    for (int n = 1; n < static_cast<int>(roster.characters.size()); ++n) {
        const RosterData::Entry& e = roster.characters[n];
        ASSERT_TRUE(Tap("next"));
        EXPECT_TRUE(Shown("buy area")) << e.displayName;
        EXPECT_EQ(TextOf("price"), std::to_string(e.cost));
        const bool byAds = e.unlock == RosterData::Unlock::UnlockWithAd;
        EXPECT_EQ(Shown("watch ad"), byAds) << e.displayName;
        if (byAds) {
            EXPECT_EQ(TextOf("total"), std::to_string(e.AdsToWatch)) << e.displayName;
        }
    }
}

TEST_F(RosterShopMenuTest, ShopPreviewsBuysAndEquipsOnTheSelectedCharacter) {
    temp.store().SetInt(SaveKeys::SelectedPlayer, 1);
    temp.store().SetInt(SaveKeys::Cars(1), 1);
    const int price = 300;
    Open(price);
    ASSERT_TRUE(Tap("shop"));
    ASSERT_TRUE(Shown("shop"));
    EXPECT_FALSE(Shown("main menu panel"));
    EXPECT_EQ(Model()->name, "menu model CamMovie");
    EXPECT_EQ(ShopManager::instance->My_ItemsInitilizer->character, 1);

    ASSERT_TRUE(Tap("item 0 3"));  // dearer than the coins: previewed, not bought
    EXPECT_EQ(ShownItem(0), 3);
    ASSERT_TRUE(Tap("buy"));
    EXPECT_TRUE(Shown("buy warning"));
    EXPECT_FALSE(ShopManager::IsOwned(0, 3));

    ASSERT_TRUE(Tap("item 0 0"));
    EXPECT_EQ(ShownItem(0), 0);
    ASSERT_TRUE(Tap("buy"));
    EXPECT_TRUE(ShopManager::IsOwned(0, 0));
    ASSERT_TRUE(Tap("equip"));
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Item(1, 0), -1), 0);
    EXPECT_TRUE(Shown("unequip"));

    ASSERT_TRUE(Tap("tab GLASSES"));  // leaving the tab keeps what is worn
    ASSERT_TRUE(Tap("item 1 2"));
    EXPECT_EQ(ShownItem(1), 2);
    ASSERT_TRUE(Tap("back"));  // leaving the shop takes the preview off
    EXPECT_TRUE(Shown("main menu panel"));
    EXPECT_EQ(ShownItem(1), -1);
    EXPECT_EQ(ShownItem(0), 0);

    // Another character owns the cap too, but does not wear it.
    ASSERT_TRUE(Tap("characters"));
    ASSERT_TRUE(Tap("previous"));
    EXPECT_EQ(Model()->name, "menu model CamSecurity");
    EXPECT_EQ(ShownItem(0), -1);
}

}  // namespace
