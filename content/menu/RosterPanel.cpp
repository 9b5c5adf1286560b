#include "content/menu/RosterPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/BattleScene.h"
#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/RosterModels.h"
#include "data/BattleRules.h"
#include "data/RosterData.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/MainManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "progression/CharacterSelection.h"
#include "progression/PlayerSelManager.h"
#include "progression/Turntable.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

using Op = void (PlayerSelManager::*)();

std::function<void()> Call(PlayerSelManager& roster, Op op) {
    engine::Ref<PlayerSelManager> ref(roster);
    return [ref, op] {
        if (PlayerSelManager* r = ref.get()) (r->*op)();
    };
}

// What a fighter's stats come to in battle, in three short lines: none has to wrap, so no
// unit is left alone on a line of its own.
std::string EdgeWords(const BattleRules::Edge& e) {
    const int pace = static_cast<int>(std::lround((e.runSpeed - 1.f) * 100.f));
    std::string line = pace == 0  ? "Runs at the usual pace"
                       : pace > 0 ? "Runs " + std::to_string(pace) + "% faster"
                                  : "Runs " + std::to_string(-pace) + "% slower";
    char swing[64];
    std::snprintf(swing, sizeof swing, "\nStrikes in %.2f s\nRevive cover %.1f s", e.swingDelay,
                  e.reviveCover);
    line += swing;
    if (e.extraLives > 0) line += ", a spare life";
    return line;
}

// A stat row: its name, a bar that fills to the value, and the value.
void StatRow(engine::Transform& card, const char* name, float y, Vec4 colour,
             engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& value) {
    Label(std::string(name) + " label", card, name, 34, {0.f, 1.f}, {30.f, y}, {170.f, 56.f},
          kPorcelain)
        .alignment = engine::TextAnchor::MiddleLeft;
    RectTransform& bar =
        Node(std::string(name) + " bar", card, {0.f, 1.f}, {200.f, y - 12.f}, {190.f, 32.f});
    auto& s = bar.gameObject().AddComponent<engine::Slider>();
    s.interactable = false;                      // it shows a stat; dragging it changes nothing
    s.colors.disabledColor = engine::Vec4(1.f);  // and it reads at full colour all the same
    Image& track = Fill("track", bar.transform())
                       .gameObject()
                       .AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    track.cornerRadius = 16.f;
    RectTransform& fill = Fill("fill", bar.transform(), 4.f);
    Image& fillImg = fill.gameObject().AddComponent<Image>(colour, Image::Shape::RoundedRect);
    fillImg.cornerRadius = 12.f;
    s.fillRect = fill;
    slider = s;
    value = Label(std::string(name) + " value", card, "0", 36, {1.f, 1.f}, {-24.f, y}, {80.f, 56.f},
                  kWhite);
}

// Each fighter of the roster data with its model and what its stats come to in battle.
void AddFighters(PlayerSelManager& roster) {
    const RosterData& data = RosterAssets();
    const WearablesData& wear = WearablesAssets();
    for (int n = 0; n < static_cast<int>(data.characters.size()); ++n) {
        const RosterData::Entry& e = data.characters[n];
        PlayerSelManager::Character c;
        c._Player = RosterModel(n, data, wear);
        c.name = e.Name;
        c.displayName = e.displayName;
        c.Health = e.Health;
        c.speed = e.speed;
        c.Attack = e.Attack;
        c.cost = e.cost;
        c.edge = EdgeWords(BattleRulesAssets().fighters.For(e.Health, e.speed, e.Attack));
        roster._playersData.push_back(std::move(c));
    }
}

// The stats card on the left: the browsed fighter's name, its three bars and its edge.
void StatsCard(MenuBuild& menu, engine::Transform& p, PlayerSelManager& roster) {
    RectTransform& stats = Node("stats", p, {0.f, 0.5f}, {40.f, -20.f}, {500.f, 560.f});
    Panel(stats, kPanel, 40.f);
    roster.statsPanel = stats.gameObject();
    roster.Playernames =
        Label("name", stats.transform(), "", 60, kTop, {0.f, -36.f}, {460.f, 90.f}, kGold);
    StatRow(stats.transform(), "HEALTH", -170.f, kGo, roster.healthSlider, roster.healthValue);
    StatRow(stats.transform(), "SPEED", -270.f, kLens, roster.speedSlider, roster.speedValue);
    StatRow(stats.transform(), "ATTACK", -370.f, kStop, roster.attackSlider, roster.attackValue);
    roster.EdgeText =
        Label("edge", stats.transform(), "", 26, kTop, {0.f, -444.f}, {460.f, 100.f}, kLens, false);
    // Beside the panel, awake from the menu's first frame: it gives the bars their resting values
    // before any fighter is shown, and from then on keeps each value label in step with its bar.
    // The roster writes the browsed fighter over the resting values when it first opens.
    auto& follow = RectTransform::Create("roster stats", &menu.Place(MenuPlace::Roster))
                       .gameObject()
                       .AddComponent<CharacterSelection>();
    follow.healthSlider = roster.healthSlider;
    follow.speedSlider = roster.speedSlider;
    follow.attackSlider = roster.attackSlider;
    follow.healthValue = roster.healthValue;
    follow.speedValue = roster.speedValue;
    follow.attackValue = roster.attackValue;
}

// Browsing, under the model, with the second select button (returned) between the arrows.
engine::Button& BrowseButtons(engine::Transform& p, PlayerSelManager& roster) {
    const float modelX = 1920.f * 0.375f - 960.f;  // where the stand falls on the screen
    engine::Button& tick =
        IconButton("select tick", p, Image::Shape::Check, kGo, kBottom, {modelX, 100.f}, 140.f);
    roster.SelectButton2 = tick.gameObject();
    engine::Button& previous =
        IconButton("previous", p, Image::Shape::Arrow, kAction, kBottom, {modelX - 210.f, 110.f},
                   120.f, Call(roster, &PlayerSelManager::PreviousPlayer));
    if (Image* icon = IconOf(previous); ZA_CHECK(icon))
        icon->transform().SetLocalRotation(engine::QuatFromEuler({0.f, 0.f, 180.f}));
    previous.navRole = engine::Selectable::NavRole::PagePrevious;
    roster.PreviousButton = previous;
    engine::Button& next =
        IconButton("next", p, Image::Shape::Arrow, kAction, kBottom, {modelX + 210.f, 110.f}, 120.f,
                   Call(roster, &PlayerSelManager::nextPlayer));
    next.navRole = engine::Selectable::NavRole::PageNext;
    roster.NextButton = next;
    return tick;
}

// The status card's look for an owned fighter: a tick, OWNED and SELECT, which like the tick
// under the model chooses the fighter and leaves.
void OwnedArea(engine::Transform& side, PlayerSelManager& roster, engine::Button& tick,
               const std::function<void()>& leave) {
    RectTransform& owned = Fill("select area", side);
    Node("owned icon", owned.transform(), kTop, {0.f, -50.f}, {130.f, 130.f})
        .gameObject()
        .AddComponent<Image>(kGo, Image::Shape::Check);
    Label("owned", owned.transform(), "OWNED", 60, kTop, {0.f, -200.f}, {400.f, 80.f}, kGo);
    std::function<void()> select = Call(roster, &PlayerSelManager::SelectButtonFn);
    TextButton("select", owned.transform(), "SELECT", kGo, kBottom, {0.f, 50.f}, {380.f, 130.f},
               Image::Shape::Check, [select, leave] {
                   select();
                   leave();
               });
    tick.onClick.Add([select, leave] {
        select();
        leave();
    });
    roster.SelectButton = owned.gameObject();
}

// The status card's look for a locked fighter: its price and BUY.
void BuyArea(engine::Transform& side, PlayerSelManager& roster) {
    RectTransform& locked = Fill("buy area", side);
    Node("lock", locked.transform(), kTop, {0.f, -30.f}, {84.f, 96.f})
        .gameObject()
        .AddComponent<Image>(kQuiet, Image::Shape::Lock);
    Label("locked", locked.transform(), "LOCKED", 48, kTop, {0.f, -134.f}, {400.f, 64.f},
          kPorcelain);
    Node("price icon", locked.transform(), kTop, {-100.f, -214.f}, {64.f, 64.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    roster.PriceText =
        Label("price", locked.transform(), "0", 60, kTop, {40.f, -206.f}, {220.f, 80.f}, kGold);
    TextButton("buy", locked.transform(), "BUY", kAction, kBottom, {0.f, 170.f}, {400.f, 120.f},
               Image::Shape::Coin, Call(roster, &PlayerSelManager::Buy));
    roster.BuyButton = locked.gameObject();
}

// The ad unlock: each completed rewarded ad counts one toward the character's number.
void AdUnlock(engine::Transform& side, PlayerSelManager& roster) {
    engine::Button& ad =
        TextButton("watch ad", side, "AD", kLens, kBottom, {-60.f, 36.f}, {280.f, 110.f},
                   Image::Shape::Play, [] {
                       // The earned reward comes back through the scene's reward panels, which
                       // count it on the browsed character.
                       if (RewardedAdManager* ads = RewardedAdManager::instance.get())
                           ads->ShowRewardedAd(RewardAdPanels::UnlockCharacter);
                   });
    RectTransform& count =
        Node("ad count", ad.transform(), {1.f, 0.5f}, {120.f, 0.f}, {100.f, 60.f});
    roster.AdsWatchedTxt =
        Label("watched", count.transform(), "0", 40, {0.f, 0.5f}, {0.f, 0.f}, {40.f, 56.f});
    Label("of", count.transform(), "/", 40, kCenter, {0.f, 0.f}, {20.f, 56.f}, kPorcelain);
    roster.TotalAdsToWatchTxt =
        Label("total", count.transform(), "0", 40, {1.f, 0.5f}, {0.f, 0.f}, {40.f, 56.f});
    roster.UnlockWithAdBtn = ad.gameObject();
}

}  // namespace

void BuildRosterPanel(MenuBuild& menu) {
    MainManager& manager = menu.manager();
    engine::Ref<MainManager> managerRef(manager);
    const std::function<void()> leave = [managerRef] {
        if (MainManager* m = managerRef.get()) m->BackButton();
    };

    // The model turns on the stage spot, where the menu's fighter stands; it faces the camera
    // when the turn is at 0.
    engine::GameObject& spawn = engine::GameObject::Create("roster spawn", &menu.stageSpot());
    spawn.AddComponent<Turntable>();

    RectTransform& panelRt = Fill("roster", menu.Place(MenuPlace::Roster));
    engine::GameObject& panel = panelRt.gameObject();
    auto& roster = panel.AddComponent<PlayerSelManager>();
    engine::Transform& p = panelRt.transform();
    roster.SpawnPoint = spawn;
    AddFighters(roster);

    menu.AddPanelHeader(p, "CHARACTERS", leave);
    StatsCard(menu, p, roster);
    engine::Button& tick = BrowseButtons(p, roster);

    // The right card: owned, or locked with its ways in.
    RectTransform& side = Node("status", p, {1.f, 0.5f}, {-40.f, -40.f}, {480.f, 620.f});
    Panel(side, kPanel, 40.f);
    OwnedArea(side.transform(), roster, tick, leave);
    BuyArea(side.transform(), roster);
    AdUnlock(side.transform(), roster);
    // Not enough coins: a banner for a second, between the heading and the cards.
    roster.buyWarning =
        MenuBuild::AddCoinsWarning(p, kCenter, {0.f, 190.f}, {760.f, 120.f}, 56, {700.f, 90.f});

    panel.SetActive(false);
    manager.PlayerManager = roster;
    manager.PlayerselectionPanel = panel;
    menu.AddButton(MenuButton::Characters, [managerRef] {
        if (MainManager* m = managerRef.get()) m->CharacterSelection();
    });
}

}  // namespace content::menu
