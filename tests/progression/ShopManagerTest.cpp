/*
 * Runs the clothes shop against a dressed character model and checks previews, purchases, worn
 * items and what the save holds. MakeModel builds a character whose items are shown or hidden, and
 * MakeShop builds the tabs and buttons; the shop takes up the model when it becomes active, so the
 * model is built first. SelectItem, TryUnlockItem, Equip and UnEquip act on the open tab.
 * Ownership is stored per item type and index, wearing per character and type, and most tests turn
 * on keeping the two apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "progression/ButtonClickWear.h"
#include "progression/CurrencyManager.h"
#include "progression/ItemIntililizer.h"
#include "progression/PlayerSelManager.h"
#include "progression/ShopManager.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using ShopsWork::ItemIntililizer;

namespace {

// Forty frames make one second, so the 41 frames stepped after a refused purchase are 1.025 s.
constexpr float kDt = 0.025f;
constexpr int kItems = 3;
// Indexed by item type, then by item: the middle cap costs kPrices[0][1], which is 200. No two
// prices are equal, so a price read from the wrong slot shows up.
const int kPrices[3][kItems] = {{100, 200, 300}, {50, 60, 70}, {400, 500, 600}};

// Holds one store, one runtime and the shop's root; switching that root off and on stands for
// leaving the shop and coming back.
class ShopTest : public ::testing::Test {
protected:
    // The static instances and the selected character would otherwise carry over from the test
    // before, and the shop could find a model that no longer exists.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ShopManager::instance.reset();
        ItemIntililizer::instance.reset();
        PlayerSelManager::selectedPlayer = 0;
        CurrencyManager::instance.reset();
        rt.BeginBuild();
        GameObject::Create("currency").AddComponent<CurrencyManager>();
        rt.EndBuild();
    }

    // A character model: three items of each type, a bare-head object as the caps' default.
    ItemIntililizer& MakeModel(int character) {
        rt.BeginBuild();
        GameObject& m = GameObject::Create("model " + std::to_string(character));
        auto& dress = m.AddComponent<ItemIntililizer>();
        // Worn items are looked up under this number and not under the selected character, so it
        // has to be set before the model is dressed.
        dress.character = character;
        for (int t = 0; t < 3; ++t) {
            ItemIntililizer::itemType type;
            type.ItemType = static_cast<ShopsWork::ItemKind>(t);
            // Type 0 alone gets a default object. The other types show nothing at all when no item
            // is worn.
            if (t == 0) type.DefaultObj = GameObject::Create("hair", &m.transform());
            for (int i = 0; i < kItems; ++i) {
                GameObject& item = GameObject::Create(
                    "item " + std::to_string(t) + std::to_string(i), &m.transform());
                // Everything is built as created; hiding the items that are not worn is left to
                // the model's Start.
                type.Item.push_back({item, kPrices[t][i]});
            }
            dress.ItemTypes.push_back(std::move(type));
        }
        rt.EndBuild();
        rt.StepFrame(kDt);  // its Start dresses it
        return dress;
    }

    ShopManager& MakeShop() {
        rt.BeginBuild();
        root = &GameObject::Create("shop");
        auto& shop = root->AddComponent<ShopManager>();
        engine::Transform& p = root->transform();
        for (int t = 0; t < 3; ++t) {
            ShopManager::panel panel;
            panel.Root = GameObject::Create("tab " + std::to_string(t), &p);
            panel.Arrow = GameObject::Create("arrow " + std::to_string(t), &p);
            // Tabs start closed, so an open one in a test was opened by the shop.
            panel.Root->SetActive(false);
            panel.Arrow->SetActive(false);
            for (int i = 0; i < kItems; ++i) {
                GameObject& b = GameObject::Create("button", &panel.Root->transform());
                auto& wear = b.AddComponent<ButtonClickWear>();
                wear.lockImg = GameObject::Create("lock", &b.transform());
                wear.OutlineImg = GameObject::Create("outline", &b.transform());
                // The outline starts hidden while the lock is left as created, so it falls to the
                // shop to clear the lock of an owned item and to outline the chosen one.
                wear.OutlineImg->SetActive(false);
                panel.Child.emplace_back(wear);
            }
            shop.Panels.push_back(std::move(panel));
        }
        // Unlike the warning, the three action buttons are not switched off here, so an empty
        // Action rests on the shop hiding them.
        shop.BuyBtn = GameObject::Create("buy", &p);
        shop.EquipBtn = GameObject::Create("equip", &p);
        shop.UnEquipBtn = GameObject::Create("unequip", &p);
        shop.BuyWarning = GameObject::Create("warning", &p);
        shop.BuyWarning->SetActive(false);
        shop.PriceTxt = GameObject::Create("price", &p).AddComponent<engine::Text>();
        rt.EndBuild();
        // One frame lets the shop's start-up finish before a test looks at it.
        rt.StepFrame(kDt);
        return shop;
    }

    static bool Shown(const ItemIntililizer& m, int t, int i) {
        return m.ItemTypes[t].Item[i].ItemObject->activeSelf();
    }
    // Returns the index of the visible item, or -1 for none. A second visible item of the same
    // type is recorded as a failure and the search goes on, so a call doubles as a check that at
    // most one is shown.
    static int ShownItem(const ItemIntililizer& m, int t) {
        int shown = -1;
        for (int i = 0; i < kItems; ++i)
            if (Shown(m, t, i)) {
                EXPECT_EQ(shown, -1) << "two items of type " << t << " shown";
                shown = i;
            }
        return shown;
    }
    static bool HairShown(const ItemIntililizer& m) {
        return m.ItemTypes[0].DefaultObj->activeSelf();
    }
    // Which action button shows: "buy", "equip", "unequip" or "" for none.
    std::string Action(const ShopManager& s) {
        std::string shown;
        int count = 0;
        // The comma keeps both the name and the count under the same if. With several buttons
        // showing, the last name wins and the count check fails.
        if (s.BuyBtn->activeSelf()) shown = "buy", ++count;
        if (s.EquipBtn->activeSelf()) shown = "equip", ++count;
        if (s.UnEquipBtn->activeSelf()) shown = "unequip", ++count;
        EXPECT_LE(count, 1);
        return shown;
    }
    // Both indices must be in range; neither is checked.
    ButtonClickWear& ButtonOf(ShopManager& s, int t, int i) { return *s.Panels[t].Child[i]; }
    void SetCoins(int c) { temp.store().SetInt(SaveKeys::Coins, c); }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // Null until MakeShop has run.
    GameObject* root = nullptr;
};

// An index of -1 means that no item is chosen, and with none chosen no action button has anything
// to act on.
TEST_F(ShopTest, FreshInstallOpensOnCapsWithNothingChosen) {
    ItemIntililizer& model = MakeModel(0);
    ShopManager& shop = MakeShop();
    EXPECT_EQ(shop.My_ItemsInitilizer.get(), &model);
    EXPECT_EQ(shop.CurrentItemType, ShopManager::itemType::Caps);
    EXPECT_EQ(shop.CurrentItemIndex, -1);
    EXPECT_EQ(Action(shop), "");
    EXPECT_TRUE(shop.Panels[0].Root->activeSelf() && shop.Panels[0].Arrow->activeSelf());
    EXPECT_FALSE(shop.Panels[1].Root->activeSelf());
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < kItems; ++i)
            EXPECT_TRUE(ButtonOf(shop, t, i).lockImg->activeSelf());
    EXPECT_TRUE(HairShown(model));
    EXPECT_EQ(ShownItem(model, 0), -1);
}

// Selecting puts an item on the model without owning or paying for it. Such a preview has to be
// undone on each way out, by changing tab and by closing the shop.
TEST_F(ShopTest, PreviewShowsPriceAndLeavingRestoresTheWornLook) {
    ItemIntililizer& model = MakeModel(0);
    ShopManager& shop = MakeShop();
    shop.SelectItem(1);
    EXPECT_EQ(ShownItem(model, 0), 1);
    EXPECT_FALSE(HairShown(model));
    EXPECT_EQ(Action(shop), "buy");
    EXPECT_EQ(shop.PriceTxt->text, "200");
    EXPECT_TRUE(ButtonOf(shop, 0, 1).OutlineImg->activeSelf());
    shop.SelectItem(2);
    EXPECT_FALSE(ButtonOf(shop, 0, 1).OutlineImg->activeSelf());
    EXPECT_EQ(ShownItem(model, 0), 2);

    shop.ItemType(1);  // leaving the tab puts the hair back
    EXPECT_EQ(ShownItem(model, 0), -1);
    EXPECT_TRUE(HairShown(model));
    // SelectItem works on the open tab, so after ItemType(1) this tries on item 0 of type 1 and
    // leaves the caps alone.
    shop.SelectItem(0);
    EXPECT_EQ(ShownItem(model, 1), 0);
    root->SetActive(false);  // and so does leaving the shop
    EXPECT_EQ(ShownItem(model, 1), -1);
}

// Cap 2 costs 300: with 299 coins the purchase is refused and the balance stays, with 300 it goes
// through and leaves 0.
TEST_F(ShopTest, ExactPriceBuysOneCoinShortWarns) {
    ItemIntililizer& model = MakeModel(0);
    ShopManager& shop = MakeShop();
    shop.SelectItem(2);
    SetCoins(299);
    engine::LogCapture log;
    shop.TryUnlockItem();
    EXPECT_TRUE(log.Contains("Not Enough Money"));
    EXPECT_TRUE(shop.BuyWarning->activeSelf());
    EXPECT_FALSE(ShopManager::IsOwned(0, 2));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 299);
    rt.StepFrames(41, kDt);
    EXPECT_FALSE(shop.BuyWarning->activeSelf());

    SetCoins(300);
    shop.TryUnlockItem();
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 0);
    EXPECT_TRUE(ShopManager::IsOwned(0, 2));
    // The logged key has the type first and the item index last, here type 0 and item 2.
    EXPECT_TRUE(log.Contains("Item0isUnlocked2"));
    EXPECT_TRUE(log.Contains("Item Purchased"));
    EXPECT_FALSE(ButtonOf(shop, 0, 2).lockImg->activeSelf());
    EXPECT_EQ(Action(shop), "equip");  // bought, not worn
    EXPECT_EQ(ItemIntililizer::Worn(0, 0, kItems), -1);
    (void)model;
}

TEST_F(ShopTest, EquipAndUnequipWriteTheWornKey) {
    MakeModel(0);
    ShopManager& shop = MakeShop();
    // The two keys order their numbers differently: ItemIsUnlocked takes type and item, Item takes
    // character and type. This marks item 1 of type 2 as owned without a purchase.
    temp.store().SetInt(SaveKeys::ItemIsUnlocked(2, 1), 1);
    shop.ItemType(2);
    shop.SelectItem(1);
    EXPECT_EQ(Action(shop), "equip");
    shop.Equip();
    temp.Crash();  // on disk when Equip returns
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Item(0, 2), -1), 1);
    EXPECT_EQ(Action(shop), "unequip");
    shop.UnEquip();  // saved with the next autosave, not at once
    // The fallback of 99 proves that -1 was really written; with -1 as fallback a missing key
    // would pass too.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Item(0, 2), 99), -1);
    EXPECT_EQ(Action(shop), "equip");
}

// The shop opened over a save from an earlier visit: what was bought shows unlocked, each tab
// opens on the worn item (outlined, with Unequip), and a worn cap hides the bare head.
TEST_F(ShopTest, AfterARestartTheShopShowsWhatWasBoughtAndWorn) {
    temp.store().SetInt(SaveKeys::ItemIsUnlocked(0, 1), 1);
    temp.store().SetInt(SaveKeys::ItemIsUnlocked(2, 2), 1);
    temp.store().SetInt(SaveKeys::Item(0, 0), 1);
    temp.store().SetInt(SaveKeys::Item(0, 2), 2);
    // Saved first, so that the reopened store holds the seeded keys.
    temp.store().Save();
    temp.Reopen();
    ItemIntililizer& model = MakeModel(0);
    EXPECT_EQ(ShownItem(model, 0), 1);
    EXPECT_FALSE(HairShown(model)) << "the default look hides under a worn cap";
    ShopManager& shop = MakeShop();
    // Checks all nine buttons against IsOwned. The line after the loop names one owned item
    // directly, so the test does not rest on IsOwned alone.
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(ButtonOf(shop, t, i).lockImg->activeSelf(), !ShopManager::IsOwned(t, i))
                << "type " << t << " item " << i;
    EXPECT_FALSE(ButtonOf(shop, 0, 1).lockImg->activeSelf());
    struct Tab {
        int type, worn;
    };
    // Type 1 is left out because nothing is worn there. Both worn indices differ from 0, so a tab
    // that simply opened on its first item would fail.
    for (const Tab tab : {Tab{0, 1}, Tab{2, 2}}) {
        shop.ItemType(tab.type);
        EXPECT_EQ(shop.CurrentItemIndex, tab.worn) << "tab " << tab.type;
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(ButtonOf(shop, tab.type, i).OutlineImg->activeSelf(), i == tab.worn)
                << "tab " << tab.type << " item " << i;
        EXPECT_EQ(Action(shop), "unequip") << "tab " << tab.type;
    }
}

// FIGHT goes to the battle, through the loading screen.
TEST_F(ShopTest, FightLoadsTheBattle) {
    // Two scenes are registered, so ending on index 3 shows that the right one was picked and not
    // just that the scene changed.
    rt.RegisterScene(1, [] { GameObject::Create("main menu"); });
    rt.RegisterScene(3, [] { GameObject::Create("battle"); });
    MakeModel(0);
    ShopManager& shop = MakeShop();
    rt.BeginBuild();
    shop._loadingScreen = GameObject::Create("loading").AddComponent<Loading>();
    rt.EndBuild();
    const int before = rt.activeScene().buildIndex();
    shop.NextBtn();
    // Loading takes a number of frames, so the loop steps until the scene changes. The cap of 200
    // frames, 5 s of game time, turns a load that does not finish into a failed check instead of
    // an endless loop.
    for (int f = 0; f < 200 && rt.activeScene().buildIndex() == before; ++f)
        rt.StepFrame(kDt);
    EXPECT_EQ(rt.activeScene().buildIndex(), 3);
}

// Owned items are everyone's; worn items are each character's own.
TEST_F(ShopTest, OwnershipIsSharedWearingIsPerCharacter) {
    // Far more than the 100 that cap 0 costs, so money plays no part in this test.
    SetCoins(1000);
    ItemIntililizer& zero = MakeModel(0);
    ShopManager& shop = MakeShop();
    shop.SelectItem(0);
    shop.TryUnlockItem();
    shop.Equip();
    EXPECT_EQ(ShownItem(zero, 0), 0);

    // The shop now shows character 2: the cap is owned there too, but not worn.
    root->SetActive(false);
    ItemIntililizer& two = MakeModel(2);
    // Becoming active again makes the shop look up its model anew and find the one just built.
    root->SetActive(true);
    EXPECT_EQ(shop.My_ItemsInitilizer.get(), &two);
    EXPECT_EQ(ShownItem(two, 0), -1);
    // selectedPlayer is still 0 here, and character 0 wears cap 0. An index of -1 shows that the
    // shop reads the worn item of the model it displays.
    EXPECT_EQ(shop.CurrentItemIndex, -1);
    shop.SelectItem(0);
    EXPECT_EQ(Action(shop), "equip");
    EXPECT_EQ(ShownItem(two, 0), 0);  // previewed
    shop.SelectItem(1);
    EXPECT_EQ(Action(shop), "buy");
    root->SetActive(false);
    EXPECT_EQ(ShownItem(two, 0), -1);

    // Each model wears its own character's items, whichever character is selected.
    PlayerSelManager::selectedPlayer = 2;
    // Dressing both again after the selection has changed checks that each model goes by its own
    // character number.
    zero.UpdateApperance();
    two.UpdateApperance();
    EXPECT_EQ(ShownItem(zero, 0), 0);
    EXPECT_EQ(ShownItem(two, 0), -1);
    // Previewing caps on character 2 has left no worn item behind in the save.
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Item(2, 0), -1), -1);
}

// A damaged worn index reads as nothing worn on every path that reads it.
class DamagedWornTest : public ShopTest, public ::testing::WithParamInterface<int> {};

// The bad index is stored for all three types before the model is built, then each reader is taken
// in turn: the dressing, the opening tab, the buttons and the reset.
TEST_P(DamagedWornTest, ReadsAsNothingWorn) {
    const int stored = GetParam();
    for (int t = 0; t < 3; ++t)
        temp.store().SetInt(SaveKeys::Item(0, t), stored);
    // With the caps owned, choosing one leads to equip. Unowned, it would show buy and reveal
    // nothing about the worn index.
    for (int i = 0; i < kItems; ++i)
        temp.store().SetInt(SaveKeys::ItemIsUnlocked(0, i), 1);
    engine::LogCapture log;
    ItemIntililizer& model = MakeModel(0);  // UpdateApperance
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(ShownItem(model, t), -1) << t;
    EXPECT_TRUE(HairShown(model));
    ShopManager& shop = MakeShop();  // ItemType
    EXPECT_EQ(shop.CurrentItemIndex, -1);
    EXPECT_EQ(Action(shop), "");
    shop.SelectItem(0);  // UpdateUI: owned and not worn
    EXPECT_EQ(Action(shop), "equip");
    shop.ReSetPlayerItem();
    EXPECT_EQ(shop.CurrentItemIndex, -1);
    EXPECT_EQ(ShownItem(model, 0), -1);
    // Several paths read this key, yet the warning must be logged once. The digits in the message
    // are character 0 and type 0.
    EXPECT_EQ(log.Count("stored Item00 = " + std::to_string(stored)), 1);
}

// Valid indices run from 0 to 2, so kItems is the first one past the end. -1 is not among the
// values because it is the ordinary mark for nothing worn, which the next test covers.
INSTANTIATE_TEST_SUITE_P(Values, DamagedWornTest, ::testing::Values(-5, kItems, 99));

// A stored -1 gives the same look as a damaged index, but it is what UnEquip writes and so must
// not raise a warning.
TEST_F(ShopTest, NoneWornIsNoFault) {
    temp.store().SetInt(SaveKeys::Item(0, 0), -1);
    engine::LogCapture log;
    ItemIntililizer& model = MakeModel(0);
    MakeShop();
    EXPECT_TRUE(HairShown(model));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "stored Item"));
}

}  // namespace
