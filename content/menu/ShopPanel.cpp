/*
 * Builds the shop: wearable items under three tabs, the buttons that buy, equip or take off the
 * chosen one, a way straight into battle, and the main menu button that opens it all. The layout
 * is made here, while a single ShopManager receives references to the widgets and is called by the
 * buttons through Refs. Tabs report a type and items an index, so panels and their children must
 * be stored in that same order. Opening and leaving mirror each other: one hides MainManager's
 * menu panel and SpawnPoint, the other shows them again.
 */
#include "content/menu/ShopPanel.h"

#include <algorithm>
#include <string>

#include "combat/AudioManager.h"
#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "data/WearablesData.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "frontend/menu/MainManager.h"
#include "progression/ButtonClickWear.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerSelManager.h"
#include "progression/ShopManager.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

// Tabs and card are placed relative to the header, so they move with it.
constexpr float kHeaderTop = MenuBuild::kPanelHeaderTop;

// The column count sets the cell positions, the card's width and its number of rows together, so
// changing it here is enough to keep them in step.
constexpr int kColumns = 4;
constexpr Vec2 kCell{186.f, 196.f};
constexpr float kGap = 18.f;
constexpr const char* kTabCaptions[] = {"CAPS", "GLASSES", "GLOVES"};

using Op = void (ShopManager::*)();

// Wraps a ShopManager operation as a button callback. It holds a Ref instead of a plain reference,
// so a click after the shop is gone does nothing.
std::function<void()> Call(ShopManager& shop, Op op) {
    engine::Ref<ShopManager> ref(shop);
    return [ref, op] {
        if (ShopManager* s = ref.get()) (s->*op)();
    };
}

// Item colours carry no alpha, while an Image takes four components.
Vec4 Opaque(engine::Vec3 c) {
    return {c.r, c.g, c.b, 1.f};
}

// One item button: the item's colours as a badge, its name and price, the lock until it is
// bought and the outline while it is chosen.
ButtonClickWear& ItemButton(engine::Transform& grid, ShopManager& shop, int t, int i,
                            const WearablesData::Item& item) {
    // Items fill the grid row by row. Item 5 is in row 1, column 1, so its corner is at 30 + 204 =
    // 234 across and 30 + 214 = 244 down.
    const int row = i / kColumns, col = i % kColumns;
    RectTransform& cell =
        Node("item " + std::to_string(t) + " " + std::to_string(i), grid, kTopLeft,
             {30.f + col * (kCell.x + kGap), -30.f - row * (kCell.y + kGap)}, kCell);
    Panel(cell, kNight, 28.f, false);
    auto& button = cell.gameObject().AddComponent<engine::Button>();
    engine::Ref<ShopManager> ref(shop);
    // Only the index is passed, not the type: the shop has to know that already from ItemType,
    // which the tabs call.
    button.onClick.Add([ref, i] {
        if (ShopManager* s = ref.get()) s->SelectItem(i);
    });
    auto& wear = cell.gameObject().AddComponent<ButtonClickWear>();

    // The outline first, so the cell's picture and labels draw over it: a gold rim round a
    // dark face.
    RectTransform& outline = Fill("outline", cell.transform(), -8.f);
    Image& edge = outline.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    edge.cornerRadius = 34.f;
    edge.raycastTarget = false;
    Image& face = Fill("face", outline.transform(), 8.f)
                      .gameObject()
                      .AddComponent<Image>(kPanelEdge, Image::Shape::RoundedRect);
    face.cornerRadius = 28.f;
    face.raycastTarget = false;
    outline.gameObject().SetActive(false);
    wear.OutlineImg = outline.gameObject();

    RectTransform& badge = Node("picture", cell.transform(), kTop, {0.f, -16.f}, {96.f, 96.f});
    badge.gameObject().AddComponent<Image>(Opaque(item.colour), Image::Shape::Circle);
    Image& ring = Fill("trim", badge.transform())
                      .gameObject()
                      .AddComponent<Image>(Opaque(item.trim), Image::Shape::Ring);
    ring.thickness = 10.f;
    ring.raycastTarget = false;
    wear.Image = badge.gameObject();
    Label("name", cell.transform(), item.name, 26, kBottom, {0.f, 46.f}, {kCell.x - 14.f, 40.f})
        .raycastTarget = false;
    RectTransform& price = Node("price", cell.transform(), kBottom, {0.f, 8.f}, {150.f, 38.f});
    Node("coin", price.transform(), {0.f, 0.5f}, {4.f, 0.f}, {32.f, 32.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin)
        .raycastTarget = false;
    Label("amount", price.transform(), std::to_string(item.Price), 28, {1.f, 0.5f}, {-6.f, 0.f},
          {100.f, 36.f}, kGold)
        .raycastTarget = false;

    RectTransform& lock = Node("lock", cell.transform(), kTopRight, {-10.f, -10.f}, {50.f, 58.f});
    // The lock takes no taps, so tapping it still reaches the item's button and a locked item can
    // be chosen.
    Panel(lock, kDim, 14.f, false).raycastTarget = false;
    Node("icon", lock.transform(), kCenter, {0.f, 0.f}, {34.f, 40.f})
        .gameObject()
        .AddComponent<Image>(kPorcelain, Image::Shape::Lock)
        .raycastTarget = false;
    wear.lockImg = lock.gameObject();

    return wear;
}

// The tabs over the item card, each with the marker that shows it is open, and the card's
// page of items for each.
void ItemsCard(engine::Transform& p, ShopManager& shop) {
    const WearablesData& wear = WearablesAssets();
    // Each column counts a gap after it, so the last gap of 18 and the 12 make a right margin of
    // 30, equal to the left one: 30 + 4 * 204 + 12 = 858.
    const float cardW = 30.f + kColumns * (kCell.x + kGap) + 12.f;
    // At the right: the model being dressed stands at the left of the stage.
    std::size_t most = 1;
    for (const auto& items : wear.types)
        most = std::max(most, items.size());
    // Rounds up to whole rows for the largest type, so every page fits the same card, with two
    // rows as the minimum. Nine items give (9 + 3) / 4 = 3 rows and a card 684 high.
    const int rows = std::max(2, static_cast<int>((most + kColumns - 1) / kColumns));
    const float cardH = 30.f + rows * (kCell.y + kGap) + 12.f;
    // Its top under the tabs, which sit under the header.
    constexpr float kCardTop = kHeaderTop + 260.f;
    RectTransform& card = Node("items", p, kTopRight, {-40.f, -kCardTop}, {cardW, cardH});
    Panel(card, kPanel, 40.f);
    shop.ScrollView = card.gameObject();
    // Another type would need its own entry in kTabCaptions, which is indexed by t, and a new
    // split of the width, since the tab positions and sizes are written for three.
    for (int t = 0; t < WearablesData::kTypeCount; ++t) {
        // Tabs are placed from the right, the last one flush with the card's right edge. With a
        // card 858 wide a step is 286, so they stand at -612, -326 and -40, each 270 wide with 16
        // between.
        const float x = -40.f - (2 - t) * (cardW / 3.f);
        engine::Button& tab =
            TextButton(std::string("tab ") + kTabCaptions[t], p, kTabCaptions[t], kQuiet, kTopRight,
                       {x, -kHeaderTop - 130.f}, {cardW / 3.f - 16.f, 100.f});
        engine::Ref<ShopManager> ref(shop);
        tab.onClick.Add([ref, t] {
            if (ShopManager* s = ref.get()) s->ItemType(t);
        });
        // Hangs below the tab, in the space of 30 between the tabs and the card.
        RectTransform& arrow =
            Node("marker", tab.transform(), kBottom, {0.f, -22.f}, {cardW / 3.f - 60.f, 12.f});
        arrow.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect).cornerRadius = 6.f;
        arrow.gameObject().SetActive(false);

        ShopManager::panel tabPanel;
        RectTransform& root = Fill(std::string(kTabCaptions[t]) + " items", card.transform());
        for (int i = 0; i < static_cast<int>(wear.types[t].size()); ++i)
            tabPanel.Child.emplace_back(ItemButton(root.transform(), shop, t, i, wear.types[t][i]));
        // Pages and markers start hidden, since the pages share one card and would lie over each
        // other.
        root.gameObject().SetActive(false);
        tabPanel.Root = root.gameObject();
        tabPanel.Arrow = arrow.gameObject();
        // Added in the order of t, so Panels[t] is the page whose tab calls ItemType(t).
        shop.Panels.push_back(std::move(tabPanel));
    }
}

// The chosen item's action, under the model: BUY with its price, EQUIP or TAKE OFF.
void ItemActions(engine::Transform& p, ShopManager& shop) {
    // The offset comes to 720 - 960 = -240, left of the screen's centre, where the model stands.
    RectTransform& actions =
        Node("actions", p, kBottom, {1920.f * 0.375f - 960.f, 40.f}, {460.f, 170.f});
    RectTransform& buy = Fill("buy area", actions.transform());
    Node("price icon", buy.transform(), {0.f, 1.f}, {130.f, 4.f}, {50.f, 50.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    shop.PriceTxt =
        Label("price", buy.transform(), "0", 48, {0.f, 1.f}, {190.f, 10.f}, {180.f, 60.f}, kGold);
    TextButton("buy", buy.transform(), "BUY", kAction, kBottom, {0.f, 0.f}, {420.f, 120.f},
               Image::Shape::Coin, Call(shop, &ShopManager::TryUnlockItem));
    // The shop gets the whole area rather than the button alone, so the price and its coin appear
    // and vanish with BUY.
    shop.BuyBtn = buy.gameObject();
    shop.EquipBtn = TextButton("equip", actions.transform(), "EQUIP", kGo, kBottom, {0.f, 0.f},
                               {420.f, 120.f}, Image::Shape::Check, Call(shop, &ShopManager::Equip))
                        .gameObject();
    shop.UnEquipBtn =
        TextButton("unequip", actions.transform(), "TAKE OFF", kQuiet, kBottom, {0.f, 0.f},
                   {420.f, 120.f}, Image::Shape::Cross, Call(shop, &ShopManager::UnEquip))
            .gameObject();
    // The three share one spot, so they start hidden and none shows until the shop turns one on.
    for (const auto& b : {shop.BuyBtn, shop.EquipBtn, shop.UnEquipBtn})
        b->SetActive(false);
}

// Straight on to a battle: the highest open level of the map last chosen.
void FightButton(engine::Transform& p, ShopManager& shop) {
    engine::Ref<ShopManager> ref(shop);
    TextButton("fight", p, "FIGHT", kGo, {1.f, 0.f}, {-40.f, 30.f}, {420.f, 120.f},
               Image::Shape::Play, [ref] {
                   // The level is picked at the moment of the tap, so progress made since the menu
                   // was built counts, and it is set before NextBtn is called.
                   AppController::SelectedLevelId = LevelProgress::PlayableLevel(
                       LevelProgress::Read(AppController::SelectedEnvironment));
                   if (ShopManager* s = ref.get()) {
                       // The loading screen is made after the panels; the menu holds it.
                       if (MainManager* m = MainManager::Instance.get())
                           s->_loadingScreen = m->_loadingScreen;
                       s->NextBtn();
                   }
               });
}

}  // namespace

void BuildShopPanel(MenuBuild& menu) {
    MainManager& manager = menu.manager();
    RectTransform& panelRt = Fill("shop", menu.Place(MenuPlace::Shop));
    engine::GameObject& panel = panelRt.gameObject();
    auto& shop = panel.AddComponent<ShopManager>();
    engine::Transform& p = panelRt.transform();
    engine::Ref<MainManager> managerRef(manager);
    engine::Ref<engine::GameObject> panelRef(panel);
    // The way back, bound to the panel's header. The menu parts are tested one by one, so one that
    // was left empty does not keep the others from returning.
    const std::function<void()> onLeave = [managerRef, panelRef] {
        AudioManager::Play("Back");
        if (panelRef) panelRef->SetActive(false);
        if (MainManager* m = managerRef.get()) {
            if (m->MainMenuPanel) m->MainMenuPanel->SetActive(true);
            if (m->SpawnPoint) m->SpawnPoint->SetActive(true);  // put away while dressing
        }
    };

    menu.AddPanelHeader(p, "SHOP", onLeave);
    ItemsCard(p, shop);
    ItemActions(p, shop);
    FightButton(p, shop);
    // Not enough coins: a banner for a second just above the price, clear of the heading, the
    // tabs and the items.
    shop.BuyWarning = MenuBuild::AddCoinsWarning(p, kBottom, {1920.f * 0.375f - 960.f, 290.f},
                                                 {600.f, 110.f}, 52, {560.f, 86.f});
    panel.SetActive(false);

    // Opening dresses the selected character: the roster puts it on the stage spot first, so
    // its wearables are the ones the shop previews.
    engine::Ref<PlayerSelManager> rosterRef = manager.PlayerManager;
    menu.AddButton(MenuButton::Shop, [managerRef, panelRef, rosterRef] {
        AudioManager::Play("Btn3Sound");
        if (MainManager* m = managerRef.get()) {
            if (m->MainMenuPanel) m->MainMenuPanel->SetActive(false);
            // This is the stand of the menu's opponent, not the roster's own spawn, which must
            // stay visible for the preview.
            if (m->SpawnPoint) m->SpawnPoint->SetActive(false);
        }
        if (PlayerSelManager* roster = rosterRef.get()) {
            roster->CheckPlayerStatus();
            roster->TurnOnSelectedPlyer();
        }
        if (panelRef) panelRef->SetActive(true);
    });
}

}  // namespace content::menu
