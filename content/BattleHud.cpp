#include "content/BattleHud.h"

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleHints.h"
#include "battle/GameManager.h"
#include "battle/OffscreenArrows.h"
#include "battle/Q_Timer.h"
#include "battle/UIManager.h"
#include "combat/AudioManager.h"
#include "content/CoinCounter.h"
#include "content/CompletedPanelView.h"
#include "content/HudStyle.h"
#include "content/SettingsPanelView.h"
#include "content/TeamLook.h"
#include "data/AppController.h"
#include "data/Assets.h"
#include "data/LevelList.h"
#include "data/PlayerSelection.h"
#include "data/RosterData.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/input/HitButton.h"
#include "engine/input/Joystick.h"
#include "engine/input/SwipeArea.h"
#include "engine/system/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/Loading.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "frontend/settings/SettingsBtn.h"
#include "progression/PlayerSelManager.h"

using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;
using namespace content::hud;

namespace content {
namespace {

// "Mouse X" for a swipe across the whole window width (4 degrees a unit on the pivot).
constexpr float kSwipeTurnPerWidth = 80.f;
// At most this many arrows at once (a level has at most sixteen opponents, reinforcements counted).
constexpr int kOffscreenArrows = 16;

// Runs a UIManager method on the instance that exists at the moment of the tap; with no instance
// the tap does nothing. OnGame does the same for GameManager.
void OnUi(void (UIManager::*op)()) {
    if (UIManager* ui = UIManager::Instance.get()) (ui->*op)();
}
void OnGame(void (GameManager::*op)()) {
    if (GameManager* gm = GameManager::Instance.get()) (gm->*op)();
}

// A full-screen dimmed layer holding a centred card; returns the card. A modal that waits for
// the player with nothing going on behind it `holdsBehind`: the battle behind it is held still.
RectTransform& Modal(const std::string& name, engine::Transform& parent, Vec2 cardSize,
                     engine::GameObject*& layerOut, bool holdsBehind = true) {
    RectTransform& layer = Fill(name, parent);
    layer.gameObject().AddComponent<Image>(kDim);  // also keeps taps off the battle behind it
    // Most of a modal stands still: shown from its picture while it does.
    layer.gameObject().AddComponent<engine::UiCached>().holdsBehind = holdsBehind;
    RectTransform& card = Node("card", layer.transform(), kCenter, {0.f, 0.f}, cardSize);
    Panel(card, kPanel, 48.f);
    layerOut = &layer.gameObject();
    return card;
}

// --- the in-battle HUD ---------------------------------------------------------------------

// The objective bar: each side's share of the fighters standing, the defenders' filling from the
// left, with each side's count by its name.
void ObjectiveBar(engine::Transform& hud, UIManager& ui) {
    // Defenders' share fills from the left in the camera side's colour.
    RectTransform& bar = Node("objective bar", hud, kTop, {0.f, -222.f}, {720.f, 46.f});
    Image& track = bar.gameObject().AddComponent<Image>(kPorcelain, Image::Shape::RoundedRect);
    track.cornerRadius = 23.f;
    RectTransform& fill = Fill("fill", bar.transform(), 5.f);
    Image& fillImg = fill.gameObject().AddComponent<Image>(kLens, Image::Shape::RoundedRect);
    fillImg.cornerRadius = 18.f;
    fillImg.fillMethod = Image::FillMethod::Horizontal;
    fillImg.fillAmount = 0.5f;
    fillImg.raycastTarget = false;
    ui.KillBar = fillImg;
    // The bare "6 / 3" is kept up to date but not shown: each count stands by its side's name.
    ui.BarText = Label("count", bar.transform(), "", 34, kCenter, {0.f, 0.f}, {300.f, 44.f}, kInk);
    ui.BarText->color = kNight;
    ui.BarText->gameObject().SetActive(false);
    // Each side's count wears its mark beside it (a ring, a star) and a dark edge, so it reads
    // over any scenery and without telling its colour from the other's.
    const struct {
        teamtype team;
        const char* name;
        const char* caption;
        float side;  // -1 left of the bar, +1 right
    } counts[] = {{teamtype::isDefender, "defenders", "CAMERAMEN", -1.f},
                  {teamtype::isAttacker, "attackers", "ZORBULS", 1.f}};
    for (const auto& c : counts) {
        const TeamLook& look = TeamLook::For(c.team);
        const Vec2 edge{c.side > 0.f ? 1.f : 0.f, 0.5f};
        // Count, then mark, then the bar: each hugs the next.
        engine::Text& count = Label(c.name, bar.transform(), c.caption, 30, edge,
                                    {c.side * 446.f, 0.f}, {400.f, 44.f}, look.colour);
        count.alignment =
            c.side > 0.f ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
        auto& rim = count.gameObject().AddComponent<engine::Outline>();
        rim.effectColor = {0.02f, 0.03f, 0.07f, 0.9f};
        rim.effectDistance = {2.f, 2.f};
        Image& mark = Node(std::string(c.name) + " mark", bar.transform(), edge,
                           {c.side * 46.f, 0.f}, {40.f, 40.f})
                          .gameObject()
                          .AddComponent<Image>(look.colour, look.mark);
        mark.thickness = 9.f;
        mark.raycastTarget = false;
        mark.gameObject().AddComponent<engine::Outline>().effectColor = rim.effectColor;
        (c.team == teamtype::isDefender ? ui.DefendersText : ui.AttackersText) = count;
    }
}

void BuildTopBar(engine::Transform& hud, UIManager& ui, Q_Timer& timer) {
    RectTransform& clock = Node("timer", hud, kTop, {0.f, -24.f}, {320.f, 112.f});
    Panel(clock, kPanel, 56.f);
    timer._timeText =
        Label("time", clock.transform(), Q_Timer::TimeText(static_cast<int>(timer._time)), 68,
              kCenter, {0.f, 0.f}, {280.f, 96.f});

    // Wide enough for "LEVEL 25".
    // Under the level: a sturdy fighter's spare life, while it lasts.
    RectTransform& spare = Node("extra life", hud, kTopLeft, {36.f, -140.f}, {330.f, 64.f});
    Panel(spare, kPanel, 32.f);
    Label("caption", spare.transform(), "EXTRA LIFE", 34, kCenter, {0.f, 0.f}, {300.f, 56.f}, kGo);
    ui.ExtraLifeBadge = spare.gameObject();
    spare.gameObject().SetActive(false);

    RectTransform& level = Node("level", hud, kTopLeft, {36.f, -28.f}, {330.f, 100.f});
    Panel(level, kPanel, 50.f);
    Label("caption", level.transform(), "LEVEL", 34, {0.f, 0.5f}, {30.f, 0.f}, {130.f, 60.f},
          kLens);
    ui.LevelNumber = Label("number", level.transform(), "1", 60, {1.f, 0.5f}, {-26.f, 0.f},
                           {150.f, 84.f}, kWhite);

    ui.ObjectiveText = Label("objective", hud, "Choose your fighter", 40, kTop, {0.f, -150.f},
                             {1200.f, 58.f}, kPorcelain);

    ObjectiveBar(hud, ui);

    // The kill counter appears with an attacking player's first count.
    RectTransform& kills = Node("kill counter", hud, kTopRight, {-170.f, -28.f}, {300.f, 100.f});
    Panel(kills, kPanel, 50.f);
    RectTransform& badge = Node("badge", kills.transform(), {0.f, 0.5f}, {22.f, 0.f}, {60.f, 60.f});
    badge.gameObject().AddComponent<Image>(kStop, Image::Shape::Cross).thickness = 14.f;
    ui.KillCount =
        Label("kills", kills.transform(), "0 Kills", 46, {1.f, 0.5f}, {-26.f, 0.f}, {190.f, 80.f});
    ui.MainKillImg = kills.gameObject();
    kills.gameObject().SetActive(false);

    // Play's own controls: the arrows and A steer and strike while they are all there is.
    IconButton("pause", hud, Image::Shape::Pause, kQuiet, kTopRight, {-36.f, -28.f}, 104.f, [] {
        OnUi(&UIManager::Pausebtn);
    }).navigable = false;
}

// `keepClear` gets the controls' pictures, for the off-screen arrows to keep off.
void BuildTouchControls(engine::Transform& hud, GameManager& gm,
                        std::vector<engine::Ref<RectTransform>>& keepClear) {
    // Swipes (and left-button mouse drags) on the right half turn the view: a swipe across the
    // half turns it about 160 degrees, a mouse drag about 0.25 degrees a pixel at 1280 wide.
    auto& swipe = engine::GameObject::Create("swipe area", &hud).AddComponent<engine::SwipeArea>();
    // 80 units at 4 degrees each make 320 degrees for the full width, hence 160 for half of it and
    // 320 / 1280 = 0.25 for one pixel.
    swipe.sensitivity = kSwipeTurnPerWidth;
    engine::Joystick& joystick = engine::Joystick::Create(hud);
    gm.Joystick = joystick.gameObject();
    engine::HitButton& hit = engine::HitButton::Create(hud);
    gm.hitBtn = hit.gameObject();
    // The caption hangs on the button's picture, so it is left out when there is no picture. It
    // takes no touches itself, which leaves the press to the button.
    if (hit.visual) {
        Text& caption = Label("caption", hit.visual->transform(), "HIT", 60, kCenter, {0.f, 0.f},
                              {170.f, 80.f});
        caption.raycastTarget = false;
    }
    keepClear.emplace_back(joystick.baseVisual);
    keepClear.emplace_back(hit.visual);
}

// --- panels --------------------------------------------------------------------------------

std::filesystem::path PortraitFile(PlayerType type) {
    return Assets::Root() / "portraits" / (std::string(PlayerTypeName(type)) + ".png");
}

// The roster's names for the camera-headed side; the two Zorbuls are not in the roster.
std::string DisplayName(PlayerType type, const RosterData& roster) {
    // An entry with an empty display name is passed over like a missing one, and the lookup ends
    // at the type's own name, so a card is not left blank by a gap in the roster.
    for (const RosterData::Entry& e : roster.characters)
        if (e.Name == type && !e.displayName.empty()) return e.displayName;
    if (type == PlayerType::ZorbulSimple) return "Zorbul";
    if (type == PlayerType::ZorbulSpider) return "Spider Zorbul";
    return std::string(PlayerTypeName(type));
}

// A fighter card's face: the portrait, rendered from the character's own model
// (tools/portraitgen), its name and its side.
void FighterFace(engine::Transform& cell, PlayerType type, const RosterData& roster, float w) {
    RectTransform& head = Node("portrait", cell, kTop, {0.f, -12.f}, {150.f, 150.f});
    Image& face = head.gameObject().AddComponent<Image>(kWhite, Image::Shape::RoundedRect);
    face.cornerRadius = 22.f;
    face.sprite = engine::Picture::Load(PortraitFile(type).string());
    face.raycastTarget = false;
    if (!face.sprite) face.color = CharacterColour(type);  // logged; the card still works
    Text& name =
        Label("name", cell, DisplayName(type, roster), 26, kCenter, {0.f, -32.f}, {w - 12.f, 36.f});
    name.raycastTarget = false;
    Text& side =
        Label("side", cell, IsCameraMan(type) ? "DEFENDS" : "ATTACKS", 22, kCenter, {0.f, -62.f},
              {w - 12.f, 26.f}, IsCameraMan(type) ? kLens : kPorcelain, false);
    side.raycastTarget = false;
}

// The mark at a card's foot: PLAY for an owned fighter, AD for one a rewarded ad pays for.
void PlayMark(engine::Transform& cell, bool owned, bool shown) {
    RectTransform& ad =
        Node(owned ? "play" : "ad", cell, kBottom, {0.f, 18.f}, {owned ? 150.f : 120.f, 50.f});
    Image& adImg =
        ad.gameObject().AddComponent<Image>(owned ? kGo : kAction, Image::Shape::RoundedRect);
    adImg.cornerRadius = 25.f;
    adImg.raycastTarget = false;
    RectTransform& play = Node("play", ad.transform(), {0.f, 0.5f}, {14.f, 0.f}, {28.f, 28.f});
    play.gameObject().AddComponent<Image>(kWhite, Image::Shape::Play).raycastTarget = false;
    Text& adText = Label("label", ad.transform(), owned ? "PLAY" : "AD", 28, {1.f, 0.5f},
                         {-18.f, 0.f}, {owned ? 90.f : 60.f, 40.f});
    adText.raycastTarget = false;
    ad.gameObject().SetActive(shown);
}

// One fighter's card on the choice panel. A fighter the player owns plays at once; another
// one takes a rewarded ad, and without ads its card is only to be seen.
void FighterCard(engine::Transform& card, PlayerType type, Vec2 at, Vec2 size, bool adsOn,
                 const RosterData& roster) {
    const int t = static_cast<int>(type);
    RectTransform& cell = Node(std::string(PlayerTypeName(type)), card, kCenter, at, size);
    Panel(cell, kNight, 28.f, false);
    auto& edge = cell.gameObject().AddComponent<engine::Outline>();
    edge.effectColor = CharacterColour(type);
    edge.effectDistance = {4.f, 4.f};
    auto& button = cell.gameObject().AddComponent<engine::Button>();
    const bool owned = IsCameraMan(type) && PlayerSelManager::IsOwned(t);
    button.interactable = adsOn || owned;
    // The pick is remembered now; another's battle starts when the ad pays out (reward 11).
    button.onClick.Add([t, owned] {
        UIManager* hud = UIManager::Instance.get();
        if (hud) hud->GetSpecificPlayer(t);
        if (owned) {
            AudioManager::Play("Btn2Sound");
            if (hud) hud->AdSuccessfulGiveReward(true);
        } else if (RewardedAdManager* ads = RewardedAdManager::instance.get()) {
            ads->ShowRewardedAd(RewardAdPanels::ChosenCharacter);
        }
    });
    FighterFace(cell.transform(), type, roster, size.x);
    PlayMark(cell.transform(), owned, adsOn || owned);
}

void BuildCharacterChoice(engine::Transform& root, UIManager& ui) {
    RosterData roster;  // checked at start with the other assets; names fall back if absent
    (void)RosterData::Load(Assets::DataFile(RosterData::kFileName), roster);
    engine::GameObject* layer = nullptr;
    RectTransform& card = Modal("character choice", root, {1600.f, 820.f}, layer);
    ui.MaincharImg = *layer;
    Label("title", card.transform(), "CHOOSE YOUR FIGHTER", 84, kTop, {0.f, -40.f}, {1400.f, 110.f},
          kGold);
    // Offline no ad can play, so a pick would only end at the no-ad panel: those cards stay to
    // be seen, dimmed and without their AD mark, and the line says why.
    const bool adsOn = engine::Network::IsReachable();
    Label("hint", card.transform(),
          adsOn ? "Your own fighters play at once; any other takes a short ad"
                : "No network, so no ads: play one of your own fighters, or a random one",
          34, kTop, {0.f, -150.f}, {1400.f, 50.f}, adsOn ? kPorcelain : kGold, false);

    constexpr float kW = 186.f, kH = 300.f, kGap = 18.f, kGroupGap = 56.f;
    const float total = 7 * kW + 6 * kGap + kGroupGap;
    float x = -total * 0.5f + kW * 0.5f;
    Label("defend", card.transform(), "DEFEND", 36, kCenter, {x + 2 * (kW + kGap), 190.f},
          {400.f, 50.f}, kLens);
    Label("attack", card.transform(), "ATTACK", 36, kCenter,
          {x + 5 * (kW + kGap) + kGroupGap + (kW + kGap) * 0.5f, 190.f}, {300.f, 50.f}, kPorcelain);
    for (int t = 0; t < 7; ++t) {
        if (t == 5) x += kGroupGap;
        FighterCard(card.transform(), static_cast<PlayerType>(t), {x, 10.f}, {kW, kH}, adsOn,
                    roster);
        x += kW + kGap;
    }
    // What the free pick gives, as the battle draws it.
    const auto selected = static_cast<PlayerType>(PlayerSelection::selectedPlayer);
    Label("random odds", card.transform(),
          "Free: your " + DisplayName(selected, roster) +
              " two times in three, a Zorbul attacker one time in three",
          30, kBottom, {0.f, 172.f}, {1400.f, 44.f}, kPorcelain, false)
        .raycastTarget = false;
    TextButton("random", card.transform(), "RANDOM FIGHTER", kGo, kBottom, {0.f, 40.f},
               {600.f, 120.f}, Image::Shape::Restart, [] {
                   if (UIManager* hud = UIManager::Instance.get())
                       hud->AdSuccessfulGiveReward(false);
               });
}

void BuildRevive(engine::Transform& root, GameManager& gm) {
    engine::GameObject* layer = nullptr;
    // The battle goes on behind the offer.
    RectTransform& card = Modal("revive", root, {760.f, 640.f}, layer, false);
    gm.RevivePanel = *layer;
    Label("title", card.transform(), "KNOCKED OUT!", 76, kTop, {0.f, -36.f}, {680.f, 96.f}, kStop);
    RectTransform& dial = Node("dial", card.transform(), kCenter, {0.f, -10.f}, {300.f, 300.f});
    Image& track = dial.gameObject().AddComponent<Image>(kNight, Image::Shape::Ring);
    track.thickness = 26.f;
    RectTransform& ringRt = Fill("ring", dial.transform());
    Image& ring = ringRt.gameObject().AddComponent<Image>(kAction, Image::Shape::Ring);
    ring.thickness = 26.f;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = 1.f;
    ring.raycastTarget = false;
    gm.ReviveFillImage = ring;
    engine::Button& revive =
        TextButton("revive", dial.transform(), "REVIVE", kGo, kCenter, {0.f, 0.f}, {220.f, 96.f},
                   std::nullopt, [] {
                       if (RewardedAdManager* ads = RewardedAdManager::instance.get())
                           ads->ShowRewardedAd(RewardAdPanels::Revive);
                   });
    gm.RevBtn = revive.gameObject();
    // The line above the ring belongs to the offer: it goes with the revive button when the
    // countdown runs out, leaving only the no-thanks button. Offline there is no ad to offer.
    const bool adsOn = engine::Network::IsReachable();
    revive.interactable = adsOn;
    Label("hint", revive.transform(),
          adsOn ? "Watch an ad to jump back in" : "No network, so no ad to revive with", 34,
          kCenter, {0.f, 175.f}, {680.f, 50.f}, adsOn ? kPorcelain : kGold, false)
        .raycastTarget = false;
    // The seconds left, under the button inside the ring; it goes with the button too.
    Text& left = Label("seconds left", revive.transform(), "5", 60, kCenter, {0.f, -92.f},
                       {160.f, 70.f}, kGold);
    left.raycastTarget = false;
    gm.ReviveCountdownText = left;

    engine::Button& noThanks =
        TextButton("no thanks", card.transform(), "No, thanks", kQuiet, kBottom, {0.f, 34.f},
                   {380.f, 96.f}, std::nullopt, [] { OnGame(&GameManager::NoThanks); });
    gm.NothanksBtn = noThanks.gameObject();
    noThanks.gameObject().SetActive(false);
    layer->SetActive(false);
}

void BuildPause(engine::Transform& root, UIManager& ui) {
    engine::GameObject* layer = nullptr;
    RectTransform& card = Modal("pause", root, {680.f, 820.f}, layer);
    ui._pausePanel = *layer;
    Label("title", card.transform(), "PAUSED", 84, kTop, {0.f, -40.f}, {600.f, 110.f}, kGold);
    TextButton("resume", card.transform(), "RESUME", kGo, kCenter, {0.f, 150.f}, {440.f, 112.f},
               Image::Shape::Play, [] { OnUi(&UIManager::resume); })
        .defaultFocus = true;
    TextButton("restart", card.transform(), "RESTART", kAction, kCenter, {0.f, 15.f},
               {440.f, 112.f}, Image::Shape::Restart, [] { OnUi(&UIManager::RestartBtn); });
    TextButton("home", card.transform(), "HOME", kQuiet, kCenter, {0.f, -120.f}, {440.f, 112.f},
               Image::Shape::Home, [] { OnUi(&UIManager::HomeBtn); });
    // Normal roams; Hard hunts. The choice is kept for the next battles.
    engine::Button& difficulty = TextButton(
        "difficulty", card.transform(), "DIFFICULTY: NORMAL", kLens, kCenter, {0.f, -270.f},
        {560.f, 100.f}, std::nullopt, [] { OnUi(&UIManager::ToggleDifficulty); });
    if (Text* caption = CaptionOf(difficulty); ZA_CHECK(caption)) ui.DifficultyText = caption;
    // Over the pause panel: the settings, opened by the gear (Escape closes them: UIManager).
    engine::Button& gear = IconButton("settings", card.transform(), Image::Shape::Gear, kQuiet,
                                      kTopRight, {-22.f, -22.f}, 88.f);
    ui._settingsBtn = BuildSettingsPanel(root, gear, false);
    engine::Ref<SettingsBtn> settings = ui._settingsBtn;
    gear.onClick.Add([settings] {
        AudioManager::Play("Btn3Sound");
        if (settings) settings->OnSettingsBtn();
    });
    layer->SetActive(false);
}

std::string FreeCoinsLabel() {
    std::string label = std::to_string(RewardAdPanels::FreeCoins());
    label.insert(0, 1, '+');
    return label.append(" COINS  (AD)");
}

void BuildLevelFailed(engine::Transform& root, UIManager& ui) {
    engine::GameObject* layer = nullptr;
    RectTransform& card = Modal("level failed", root, {860.f, 620.f}, layer);
    ui.LevelFailedPanel = *layer;
    Label("title", card.transform(), "LEVEL FAILED", 88, kTop, {0.f, -44.f}, {780.f, 110.f}, kStop);
    ui.LostReasonText = Label("reason", card.transform(), "Shake it off and go again", 42, kCenter,
                              {0.f, 90.f}, {780.f, 60.f}, kPorcelain);
    ui.LostStatsText =
        Label("stats", card.transform(), "", 34, kCenter, {0.f, 30.f}, {780.f, 50.f}, kLens, false);
    // Something for the next try: coins for an ad (reward 5), counted in at the corner.
    CoinCounter(layer->transform(), kTopRight, {-40.f, -40.f});
    TextButton("free coins", card.transform(), FreeCoinsLabel(), kGold, kCenter, {0.f, -65.f},
               {480.f, 90.f}, Image::Shape::Coin, [] {
                   if (RewardedAdManager* ads = RewardedAdManager::instance.get())
                       ads->ShowRewardedAd(RewardAdPanels::FreeCoinsBattle);
               });
    IconButton("home", card.transform(), Image::Shape::Home, kQuiet, kBottom, {-230.f, 36.f}, 120.f,
               [] { OnUi(&UIManager::HomeBtn); });
    TextButton("restart", card.transform(), "TRY AGAIN", kAction, kBottom, {80.f, 36.f},
               {440.f, 120.f}, Image::Shape::Restart, [] { OnUi(&UIManager::RestartBtn); });
    layer->SetActive(false);
}

}  // namespace

BattleHud BuildBattleHud(GameManager& gm) {
    BattleHud out;
    RectTransform& canvasRt = RectTransform::Create("battle hud", nullptr);
    canvasRt.gameObject().AddComponent<engine::Canvas>().expand =
        true;  // any window shape shows the whole layout
    out.canvas = &canvasRt.gameObject();
    UIManager& ui = canvasRt.gameObject().AddComponent<UIManager>();
    Q_Timer& timer = canvasRt.gameObject().AddComponent<Q_Timer>();
    out.ui = &ui;
    out.timer = &timer;

    RectTransform& hud = Fill("UI", canvasRt.transform());
    ui.UI = hud.gameObject();
    std::vector<engine::Ref<RectTransform>> keepClear;
    BuildTouchControls(hud.transform(), gm, keepClear);
    BuildTopBar(hud.transform(), ui, timer);
    for (const char* name : {"timer", "level", "kill counter", "pause"})
        if (auto* t = hud.transform().Find(name))
            keepClear.emplace_back(t->gameObject().GetComponent<RectTransform>());

    engine::Button& invisible = TextButton("invisible", hud.transform(), "HIDE", kLens, {1.f, 0.f},
                                           {-420.f, 300.f}, {270.f, 100.f}, Image::Shape::Circle,
                                           [] { OnGame(&GameManager::InvisblePlayer); });
    invisible.navigable = false;
    invisible.gameObject().AddComponent<engine::ButtonShortcut>().button = "Hide";  // E or X
    ui.InvisibleBtn = invisible.gameObject();
    if (Text* caption = CaptionOf(invisible); ZA_CHECK(caption)) {
        ui.InvisibleText = caption;
        // "HIDE 8" on one line: the countdown shrinks to fit rather than wrap.
        caption->bestFit = true;
        caption->minFontSize = 24;
        caption->wrap = false;
    }
    invisible.gameObject().SetActive(false);
    keepClear.emplace_back(invisible.gameObject().GetComponent<RectTransform>());

    // Arrows at the edge toward opponents out of view.
    auto& arrows = canvasRt.gameObject().AddComponent<OffscreenArrows>();
    RectTransform& arrowLayer = Fill("offscreen arrows", hud.transform());
    arrows.Layer = arrowLayer;
    arrows.KeepClear = std::move(keepClear);
    for (teamtype team : {teamtype::isAttacker, teamtype::isDefender})
        arrows.TeamMarks[static_cast<size_t>(team)] = {TeamLook::For(team).mark,
                                                       TeamLook::For(team).colour};
    for (int i = 0; i < kOffscreenArrows; ++i) {
        RectTransform& arrow = Node("arrow " + std::to_string(i), arrowLayer.transform(), kCenter,
                                    {0.f, 0.f}, {54.f, 54.f});
        Image& img = arrow.gameObject().AddComponent<Image>(kStop, Image::Shape::Play);
        img.raycastTarget = false;
        // The side's mark sits in the arrow's broad end, on a dark disc so it reads on red.
        RectTransform& disc = Node("mark", arrow.transform(), kCenter, {-11.f, 0.f}, {27.f, 27.f});
        disc.gameObject().AddComponent<Image>(kNight, Image::Shape::Circle).raycastTarget = false;
        Image& mark = Fill("shape", disc.transform(), 4.f)
                          .gameObject()
                          .AddComponent<Image>(kWhite, Image::Shape::Circle);
        mark.thickness = 5.f;
        mark.raycastTarget = false;
        arrows.Marks.emplace_back(mark);
        arrow.gameObject().SetActive(false);
        arrows.Arrows.emplace_back(arrow);
    }

    // The first battles' hints, under the objective, clear of the fighters.
    auto& hints = canvasRt.gameObject().AddComponent<BattleHints>();
    RectTransform& hint = Node("hint", hud.transform(), kTop, {0.f, -290.f}, {1240.f, 90.f});
    Panel(hint, kPanel, 48.f).raycastTarget = false;  // never in the way of a swipe
    hints.HintPanel = hint.gameObject();
    hints.HintText =
        Label("text", hint.transform(), "", 40, kCenter, {0.f, 0.f}, {1180.f, 80.f}, kWhite, false);
    hint.gameObject().SetActive(false);

    BuildCharacterChoice(canvasRt.transform(), ui);
    BuildRevive(canvasRt.transform(), gm);
    BuildCompletedPanel(canvasRt.transform(), ui, gm.Rules.stars);
    BuildLevelFailed(canvasRt.transform(), ui);
    BuildPause(canvasRt.transform(), ui);  // over everything but the loading screen
    out.loading = &LoadingScreen();
    ui._loading = *out.loading;
    return out;
}

}  // namespace content
