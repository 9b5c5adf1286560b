/*
 * Drives the character roster as a player would, browsing, buying, watching ads and selecting,
 * then checks the widgets, the static selection state and the save behind them. RosterTest pairs a
 * temporary store with a runtime on a manual clock, and MakeRoster wires a panel whose models are
 * spawned by factories that attach their PlayerStatus. Save values that loading must see go into
 * the store before MakeRoster, whereas coins may be set at any point before a purchase. The last
 * test covers CharacterSelection by itself, without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/CharacterSelection.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"
#include "progression/PlayerStatus.h"
#include "tests/frontend/menu/MenuSounds.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using Unlock = PlayerStatus::UnlockStates;

namespace {

// Forty of these frames make one second, which lets a test stop just short of a second (39 frames,
// 0.975 s) or just past it (41 frames, 1.025 s).
constexpr float kDt = 0.025f;

// One character's terms. MakeRoster splits them: cost goes into the panel's Character, while
// unlock and ads go onto the PlayerStatus of the model, so those two reach the panel through the
// spawned object.
struct RosterEntry {
    Unlock unlock;
    int ads;
    int cost;
};

// The roster of the shipped game in shape: character 0 free, coin and ad characters after it.
const std::vector<RosterEntry> kRoster = {{Unlock::UnlockByCoins, 0, 0},
                                          {Unlock::UnlockByCoins, 0, 300},
                                          {Unlock::UnlockWithAd, 2, 4000},
                                          {Unlock::UnlockWithAd, 0, 6500},
                                          {Unlock::UnlockByLevles, 0, 9000}};

class RosterTest : public ::testing::Test {
protected:
    // Statics outlive a test in the same process, so the instance pointers and both selection
    // indices go back to their start before anything is built. The new CurrencyManager then comes
    // up with no earlier instance registered.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        PlayerSelManager::Instance.reset();
        PlayerSelManager::SelectedPlayerNum = 0;
        PlayerSelManager::selectedPlayer = 0;
        CurrencyManager::instance.reset();
        rt.BeginBuild();
        GameObject::Create("currency").AddComponent<CurrencyManager>();
        rt.EndBuild();
    }

    // Writes the balance straight to the store, past CurrencyManager. This works after the manager
    // has been built, because GetCoins and Buy go by the stored value.
    void SetCoins(int coins) { temp.store().SetInt(SaveKeys::Coins, coins); }

    GameObject& Widget(const std::string& name, engine::Transform& parent) {
        return GameObject::Create(name, &parent);
    }

    // A roster panel with every reference set, as the menu builds it; Awake runs at the end.
    PlayerSelManager& MakeRoster(const std::vector<RosterEntry>& entries = kRoster) {
        // The build block holds Awake back until EndBuild, so the panel must have its references
        // and its character list before that call.
        rt.BeginBuild();
        panel = &GameObject::Create("roster");
        auto& r = panel->AddComponent<PlayerSelManager>();
        engine::Transform& p = panel->transform();
        r.SpawnPoint = Widget("spawn", p);
        for (const char* name : {"select", "select2", "stats", "buy", "warning", "ad"})
            objects[name] = &Widget(name, p);
        // Hidden from the start, so a visible warning later can only come from a refused purchase.
        objects["warning"]->SetActive(false);
        r.SelectButton = objects["select"];
        r.SelectButton2 = objects["select2"];
        r.statsPanel = objects["stats"];
        r.BuyButton = objects["buy"];
        r.buyWarning = objects["warning"];
        r.UnlockWithAdBtn = objects["ad"];
        r.NextButton = Widget("next", p).AddComponent<engine::Button>();
        r.PreviousButton = Widget("previous", p).AddComponent<engine::Button>();
        r.AdsWatchedTxt = Widget("watched", p).AddComponent<engine::Text>();
        r.TotalAdsToWatchTxt = Widget("total", p).AddComponent<engine::Text>();
        r.PriceText = Widget("price", p).AddComponent<engine::Text>();
        r.Playernames = Widget("name", p).AddComponent<engine::Text>();
        r.speedSlider = Widget("speed", p).AddComponent<engine::Slider>();
        r.attackSlider = Widget("attack", p).AddComponent<engine::Slider>();
        r.healthSlider = Widget("health", p).AddComponent<engine::Slider>();
        r.speedValue = Widget("speed value", p).AddComponent<engine::Text>();
        r.attackValue = Widget("attack value", p).AddComponent<engine::Text>();
        r.healthValue = Widget("health value", p).AddComponent<engine::Text>();
        for (size_t n = 0; n < entries.size(); ++n) {
            PlayerSelManager::Character c;
            c.name = static_cast<PlayerType>(n);
            c.cost = entries[n].cost;
            // Grows with the index so that the stats tell characters apart: character 0 gets 0.1
            // and character 4 gets 0.5.
            c.Health = 0.1f * static_cast<float>(n + 1);
            c.speed = 1.5f;  // above the slider's range
            c.Attack = 0.25f;
            // A copy for the factory to capture by value. The factory is kept in the panel and
            // runs on later browsing, after this loop's variables are gone.
            const RosterEntry s = entries[n];
            c._Player = {"model " + std::to_string(n), [s, n]() -> GameObject& {
                             GameObject& m = GameObject::Create("model " + std::to_string(n));
                             auto& status = m.AddComponent<PlayerStatus>();
                             status.CurrentUnlockState = s.unlock;
                             status.AdsToWatch = s.ads;
                             return m;
                         }};
            r._playersData.push_back(std::move(c));
        }
        rt.EndBuild();
        return r;
    }

    // The name must be one of the six that MakeRoster put in the map, and MakeRoster must have
    // run: operator[] would add a null pointer for an unknown name and then follow it.
    bool Shown(const char* name) { return objects[name]->activeSelf(); }
    // Locked: buy, and the ad button only for a character that ads can unlock.
    bool BuyShown(bool withAd = true) {
        // Each of the four buttons is checked, so a leftover select button fails this as surely as
        // a missing buy button. Pass false for a character that coins alone unlock.
        return Shown("buy") && Shown("ad") == withAd && !Shown("select") && !Shown("select2");
    }
    bool SelectShown() {
        return Shown("select") && Shown("select2") && !Shown("buy") && !Shown("ad");
    }
    std::string Text(engine::Ref<engine::Text> t) { return t->text; }

    // Declared before rt and therefore destroyed after it, so the store still exists while the
    // runtime is torn down.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    GameObject* panel = nullptr;
    // Holds the widgets of the latest MakeRoster; a second call replaces the entries of the first.
    std::map<std::string, GameObject*> objects;
};

// An empty save makes the first Awake record the first run and grant character 0. The walk then
// ends on character 4, whose stats the last checks read.
TEST_F(RosterTest, FirstRunOwnsCharacterZeroAndOffersTheRestForTheirPrice) {
    PlayerSelManager& r = MakeRoster();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::FirstTime, 0), 1);
    EXPECT_TRUE(PlayerSelManager::IsOwned(0));
    EXPECT_TRUE(SelectShown());
    ASSERT_TRUE(r.CurrentPlayer);
    EXPECT_EQ(r.CurrentPlayer->name, "model 0");
    EXPECT_EQ(&r.CurrentPlayer->transform().parent()->gameObject(), r.SpawnPoint.get());
    EXPECT_EQ(Text(r.Playernames), "CamSecurity");  // no display name authored
    for (int n = 1; n < 5; ++n) {
        r.nextPlayer();
        // Character 1 shows buy without the ad button; characters 2, 3 and 4 show both, the
        // UnlockByLevles one included.
        EXPECT_TRUE(BuyShown(kRoster[n].unlock != Unlock::UnlockByCoins)) << n;
        EXPECT_EQ(Text(r.PriceText), std::to_string(kRoster[n].cost));
        EXPECT_EQ(r.CurrentPlayer->name, "model " + std::to_string(n));
    }
    // Stats: the labels show what the sliders could take.
    EXPECT_FLOAT_EQ(r.healthSlider->value(), 0.5f);
    EXPECT_EQ(Text(r.healthValue), "0.5");
    // The speed of 1.5 is cut to the slider's top of 1, and the label follows the slider rather
    // than the authored number.
    EXPECT_EQ(Text(r.speedValue), "1");
    EXPECT_EQ(Text(r.attackValue), "0.25");
}

TEST_F(RosterTest, BrowsingStopsAtBothEnds) {
    PlayerSelManager& r = MakeRoster();
    EXPECT_FALSE(r.PreviousButton->interactable);
    EXPECT_TRUE(r.NextButton->interactable);
    r.PreviousPlayer();
    EXPECT_EQ(PlayerSelManager::SelectedPlayerNum, 0);
    EXPECT_EQ(r.CurrentPlayer->name, "model 0");
    // Four steps lead from 0 to the last index, 4; the other three must leave it there.
    for (int k = 0; k < 7; ++k)
        r.nextPlayer();
    EXPECT_EQ(PlayerSelManager::SelectedPlayerNum, 4);
    EXPECT_FALSE(r.NextButton->interactable);
    EXPECT_TRUE(r.PreviousButton->interactable);
    rt.StepFrame(kDt);  // the replaced models go at the end of the frame
    EXPECT_EQ(panel->transform().Find("spawn")->childCount(), 1);
}

// Checks both sides of the price of 300: 299 coins leave balance, ownership and buttons as they
// were, and 300 buy the character and leave 0.
TEST_F(RosterTest, ExactPriceBuysOneCoinShortWarnsAndChangesNothing) {
    PlayerSelManager& r = MakeRoster();
    r.nextPlayer();
    SetCoins(299);
    r.Buy();
    EXPECT_TRUE(Shown("warning"));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 299);
    EXPECT_FALSE(PlayerSelManager::IsOwned(1));
    EXPECT_TRUE(BuyShown(false));
    // The warning is still up after 0.975 s and gone after 1.025 s, so it lasts about one second
    // of game time.
    rt.StepFrames(39, kDt);
    EXPECT_TRUE(Shown("warning"));
    rt.StepFrames(2, kDt);
    EXPECT_FALSE(Shown("warning"));

    SetCoins(300);
    r.Buy();
    EXPECT_FALSE(Shown("warning"));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 0);
    EXPECT_TRUE(PlayerSelManager::IsOwned(1));
    EXPECT_TRUE(SelectShown());
    temp.Crash();  // the purchase is on disk when Buy returns
    EXPECT_TRUE(PlayerSelManager::IsOwned(1));
}

// A purchase plays "Purchased"; a purchase refused for want of coins does not.
TEST_F(RosterTest, BuyingPlaysPurchased) {
    // Set up ahead of the roster, so the sound is available before the first Buy.
    MenuSounds sounds(rt, {"Purchased"});
    PlayerSelManager& r = MakeRoster();
    r.nextPlayer();
    SetCoins(299);
    r.Buy();
    EXPECT_FALSE(sounds.Playing("Purchased"));
    SetCoins(300);
    r.Buy();
    EXPECT_TRUE(sounds.Playing("Purchased"));
}

// Character 2 asks for two ads. Browsing to it loads that requirement into AdsToWatchNum and fills
// both counters; the first ad moves the count to 1 and keeps it locked, the second unlocks it.
TEST_F(RosterTest, AdUnlockCountsOneOfTwoThenUnlocks) {
    PlayerSelManager& r = MakeRoster();
    r.nextPlayer();
    r.nextPlayer();
    EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 2);
    EXPECT_EQ(Text(r.AdsWatchedTxt), "0");
    EXPECT_EQ(Text(r.TotalAdsToWatchTxt), "2");
    r.UnlockWithAd();
    EXPECT_EQ(Text(r.AdsWatchedTxt), "1");
    EXPECT_FALSE(PlayerSelManager::IsOwned(2));
    EXPECT_TRUE(Shown("ad"));
    r.UnlockWithAd();
    EXPECT_TRUE(PlayerSelManager::IsOwned(2));
    // The count stays in the save at the requirement after the unlock; it is not reset to 0.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::AdsToWatch(2), 0), 2);
    EXPECT_TRUE(SelectShown());
}

// Whatever count the save holds, one more ad moves it by one within the requirement: a count
// at the top of the integer range unlocks, a negative one counts from zero.
class StoredAdCountTest : public RosterTest,
                          public ::testing::WithParamInterface<std::tuple<int, bool, int>> {};

// Character 2 needs 2 ads, and each case gives the stored count, whether one ad unlocks, and the
// count stored afterwards.
TEST_P(StoredAdCountTest, OneMoreAdNeverOverflows) {
    const auto [stored, unlocks, after] = GetParam();
    // Seeded before the roster exists, so browsing to character 2 meets this count as if it came
    // from an earlier session.
    temp.store().SetInt(SaveKeys::AdsToWatch(2), stored);
    PlayerSelManager& r = MakeRoster();
    r.nextPlayer();
    r.nextPlayer();
    ASSERT_EQ(PlayerSelManager::AdsToWatchNum, 2);
    r.UnlockWithAd();
    EXPECT_EQ(PlayerSelManager::IsOwned(2), unlocks);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::AdsToWatch(2), 0), after);
}

// Adding one to INT_MAX would overflow a signed int, so the count has to be bounded before the
// step. A stored 1 is the ordinary case, 1 + 1 = 2, while -5 and INT_MIN are raised to 0 first and
// end at 1, still locked.
INSTANTIATE_TEST_SUITE_P(Counts, StoredAdCountTest,
                         ::testing::Values(std::tuple{INT_MAX, true, 2}, std::tuple{1, true, 2},
                                           std::tuple{-5, false, 1},
                                           std::tuple{INT_MIN, false, 1}));

// AdsToWatchNum is shared by the whole roster, and a model with AdsToWatch 0 leaves it alone. What
// an ad achieves on such a character therefore depends on which ones were browsed before it.
TEST_F(RosterTest, AdCountOfZeroKeepsTheLastRequirement) {
    PlayerSelManager& r = MakeRoster();
    // Fresh roster: nothing has set the requirement, so one ad unlocks a coin character.
    EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 0);
    r.nextPlayer();
    r.UnlockWithAd();
    EXPECT_TRUE(PlayerSelManager::IsOwned(1));
    r.nextPlayer();  // the ad character asks for 2
    r.nextPlayer();  // AdsToWatch 0: still 2
    EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 2);
    // Character 3 inherits the 2 set by character 2, so its own count goes from 0 to 1 here and
    // reaches 2 with the next ad.
    r.UnlockWithAd();
    EXPECT_FALSE(PlayerSelManager::IsOwned(3));
    r.UnlockWithAd();
    EXPECT_TRUE(PlayerSelManager::IsOwned(3));
}

// Two indices are at work: selectedPlayer is the stored choice and SelectedPlayerNum is the place
// in browsing. Only the first comes back from the save on its own.
TEST_F(RosterTest, SelectionIsStoredAndReloadedWhileBrowsingKeepsItsPlace) {
    PlayerSelManager& r = MakeRoster();
    r.nextPlayer();
    SetCoins(300);
    r.Buy();
    r.SelectButtonFn();
    EXPECT_EQ(PlayerSelManager::selectedPlayer, 1);
    EXPECT_FALSE(panel->activeSelf());  // selecting closes the roster

    // A restart: statics back to their start, the save reopened.
    temp.Reopen();
    PlayerSelManager::selectedPlayer = 0;
    PlayerSelManager::SelectedPlayerNum = 0;
    PlayerSelManager& again = MakeRoster();
    EXPECT_EQ(PlayerSelManager::selectedPlayer, 1);
    EXPECT_EQ(again.CurrentPlayer->name, "model 0");
    // Loading leaves the panel on model 0. This call moves the browsing index to the stored
    // choice, and TurnOnSelectedPlyer then shows its model, so the two go in this order.
    again.CheckPlayerStatus();
    EXPECT_EQ(PlayerSelManager::SelectedPlayerNum, 1);
    again.TurnOnSelectedPlyer();
    EXPECT_EQ(again.CurrentPlayer->name, "model 1");
}

// A stored selection that must be refused, and whether the save also marks that character as
// owned.
struct DamagedSelection {
    int stored;
    bool ownStored;
};

class DamagedSelectionTest : public RosterTest,
                             public ::testing::WithParamInterface<DamagedSelection> {};

TEST_P(DamagedSelectionTest, ReadsAsCharacterZeroWithOneWarning) {
    const DamagedSelection c = GetParam();
    temp.store().SetInt(SaveKeys::SelectedPlayer, c.stored);
    if (c.ownStored) temp.store().SetInt(SaveKeys::Cars(c.stored), 1);
    // Capturing starts before MakeRoster, since the warning is logged while the roster loads the
    // selection.
    engine::LogCapture log;
    MakeRoster();
    EXPECT_EQ(PlayerSelManager::selectedPlayer, 0);
    EXPECT_EQ(PlayerSelManager::LoadSelection(), 0);
    // The explicit LoadSelection above reads the selection again after the roster did, yet the
    // warning must appear once in total.
    EXPECT_EQ(log.Count("stored SelectedPlayer " + std::to_string(c.stored)), 1);
}

// The roster has indices 0 to 4, so 5 is one past the end and is refused even though it is owned.
// 99 and -1 are out of range as well, and 2 is in range but not owned.
INSTANTIATE_TEST_SUITE_P(Values, DamagedSelectionTest,
                         ::testing::Values(DamagedSelection{5, true}, DamagedSelection{99, false},
                                           DamagedSelection{-1, false},
                                           DamagedSelection{2, false}));

// LoadSelection is static and needs no panel, just the store. It returns the index and also sets
// selectedPlayer.
TEST_F(RosterTest, OwnedStoredSelectionIsKept) {
    temp.store().SetInt(SaveKeys::SelectedPlayer, 3);
    temp.store().SetInt(SaveKeys::Cars(3), 1);
    EXPECT_EQ(PlayerSelManager::LoadSelection(), 3);
    EXPECT_EQ(PlayerSelManager::selectedPlayer, 3);
}

// The test authors no slider values: 0.5, 0.3 and 0.2 are set by the component itself.
TEST(CharacterSelectionTest, SlidersStartFixedAndLabelsFollowThem) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    rt.BeginBuild();
    GameObject& go = GameObject::Create("stats");
    auto& cs = go.AddComponent<CharacterSelection>();
    cs.speedSlider = GameObject::Create("s", &go.transform()).AddComponent<engine::Slider>();
    cs.attackSlider = GameObject::Create("a", &go.transform()).AddComponent<engine::Slider>();
    cs.healthSlider = GameObject::Create("h", &go.transform()).AddComponent<engine::Slider>();
    cs.speedValue = GameObject::Create("sv", &go.transform()).AddComponent<engine::Text>();
    cs.attackValue = GameObject::Create("av", &go.transform()).AddComponent<engine::Text>();
    cs.healthValue = GameObject::Create("hv", &go.transform()).AddComponent<engine::Text>();
    rt.EndBuild();
    rt.StepFrame(kDt);
    EXPECT_EQ(CharacterSelection::Instance.get(), &cs);
    EXPECT_EQ(cs.speedValue->text, "0.5");
    EXPECT_EQ(cs.attackValue->text, "0.3");
    EXPECT_EQ(cs.healthValue->text, "0.2");
    // The label is brought up to date during a frame, so the new value is read after another
    // StepFrame.
    cs.healthSlider->SetValue(0.75f);
    rt.StepFrame(kDt);
    EXPECT_EQ(cs.healthValue->text, "0.75");
}

}  // namespace
