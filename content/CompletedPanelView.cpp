#include "content/CompletedPanelView.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "battle/UIManager.h"
#include "content/HudStyle.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TapWording.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "progression/CompletedPanelCo.h"
#include "progression/PanelPunch.h"
#include "progression/StarPop.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

constexpr Vec4 kSlot{0.05f, 0.07f, 0.14f, 0.85f};
constexpr Vec4 kTrayLow{0.16f, 0.14f, 0.2f, 1.f};
constexpr Vec4 kGoldDeep{0.96f, 0.55f, 0.08f, 1.f};
constexpr Vec4 kStampInk{0.9f, 0.27f, 0.27f, 0.9f};

void OnUi(void (UIManager::*op)()) {
    if (UIManager* ui = UIManager::Instance.get()) (ui->*op)();
}

Image& Decor(RectTransform& rt, Vec4 colour, Image::Shape shape) {
    Image& img = rt.gameObject().AddComponent<Image>(colour, shape);
    img.raycastTarget = false;
    return img;
}

constexpr Vec4 kMissed{0.55f, 0.6f, 0.72f, 0.7f};
// The star captions' line, below the tray, in the stars' own space.
constexpr float kCaptionY = -138.f;

// One star place: a dark sunken slot that stays, and the gold star above it, hidden until the
// panel brings it in; under it what earns the star, dim, with a gold copy over it that comes
// with the star. Returns the gold star and the gold caption.
std::pair<engine::GameObject*, engine::GameObject*> StarSlot(int index, engine::Transform& parent,
                                                             Vec2 position, float size, float tilt,
                                                             const std::string& caption) {
    const std::string n = std::to_string(index);
    Label("caption " + n, parent, caption, 26, kCenter, {position.x, kCaptionY}, {196.f, 40.f},
          kMissed)
        .raycastTarget = false;
    engine::Text& lit = Label("lit caption " + n, parent, caption, 26, kCenter,
                              {position.x, kCaptionY}, {196.f, 40.f}, kGold);
    lit.raycastTarget = false;
    lit.gameObject().SetActive(false);
    RectTransform& slot =
        Node("star slot " + std::to_string(index), parent, kCenter, position, {size, size});
    slot.transform().SetLocalEulerAngles({0.f, 0.f, tilt});
    Image& hole = Decor(slot, kSlot, Image::Shape::Star);
    (void)hole;
    auto& rim = slot.gameObject().AddComponent<engine::Outline>();
    rim.effectColor = kPanelEdge;
    rim.effectDistance = {3.f, 3.f};

    RectTransform& star = Node("star " + std::to_string(index), slot.transform(), kCenter,
                               {0.f, 0.f}, {size * 1.06f, size * 1.06f});
    Image& gold = Decor(star, kGold, Image::Shape::Star);
    gold.gradient = true;
    gold.gradientColor = kGoldDeep;
    auto& glow = star.gameObject().AddComponent<engine::Shadow>();
    glow.effectColor = {1.f, 0.75f, 0.2f, 0.55f};
    glow.effectDistance = {0.f, 0.f};
    glow.softness = size * 0.18f;
    // A small highlight near the upper left point, as if the star were polished.
    RectTransform& shine = Node("shine", star.transform(), kCenter, {-size * 0.1f, size * 0.12f},
                                {size * 0.16f, size * 0.16f});
    Decor(shine, {1.f, 1.f, 0.9f, 0.75f}, Image::Shape::Circle);
    star.gameObject().AddComponent<StarPop>();
    star.gameObject().SetActive(false);
    return {&star.gameObject(), &lit.gameObject()};
}

// Title on a ribbon across the top edge.
void Ribbon(engine::Transform& card) {
    RectTransform& ribbon = Node("ribbon", card, kTop, {0.f, 30.f}, {760.f, 130.f});
    Image& band = ribbon.gameObject().AddComponent<Image>(kAction, Image::Shape::RoundedRect);
    band.cornerRadius = 40.f;
    band.gradient = true;
    band.gradientColor = {0.86f, 0.36f, 0.1f, 1.f};
    band.raycastTarget = false;
    auto& bandShadow = ribbon.gameObject().AddComponent<engine::Shadow>();
    bandShadow.effectDistance = {0.f, -8.f};
    bandShadow.softness = 10.f;
    Label("title", ribbon.transform(), "LEVEL COMPLETE", 78, kCenter, {0.f, 0.f}, {700.f, 110.f},
          kWhite);
}

// The stars: the middle two larger and higher, the outer two tilted outwards.
void Stars(engine::Transform& card, CompletedPanelCo& co,
           const std::array<std::string, 4>& captions) {
    RectTransform& stars = Node("stars", card, kCenter, {0.f, 150.f}, {900.f, 260.f});
    // A sunken tray the stars sit in, lit gold from within once they arrive.
    RectTransform& tray = Node("tray", stars.transform(), kCenter, {0.f, 0.f}, {860.f, 230.f});
    Image& trayImg = Decor(tray, kNight, Image::Shape::RoundedRect);
    trayImg.cornerRadius = 115.f;
    trayImg.gradient = true;
    trayImg.gradientColor = kTrayLow;
    struct Place {
        float x, y, size, tilt;
    };
    constexpr std::array<Place, 4> kPlaces = {{
        {-300.f, -12.f, 150.f, 14.f},
        {-102.f, 18.f, 180.f, 4.f},
        {102.f, 18.f, 180.f, -4.f},
        {300.f, -12.f, 150.f, -14.f},
    }};
    for (int s = 0; s < 4; ++s) {
        const Place& p = kPlaces[s];
        const auto [star, caption] =
            StarSlot(s, stars.transform(), {p.x, p.y}, p.size, p.tilt, captions[s]);
        co._stars.emplace_back(star);
        co._starCaptions.emplace_back(caption);
    }
}

// The mission stamp, pressed at an angle into the corner; nothing moves it.
void MissionStamp(engine::Transform& card, CompletedPanelCo& co) {
    RectTransform& stamp = Node("mission stamp", card, kCenter, {385.f, -70.f}, {190.f, 76.f});
    stamp.transform().SetLocalEulerAngles({0.f, 0.f, -16.f});
    Decor(stamp, kStampInk, Image::Shape::RoundedRect).cornerRadius = 16.f;
    RectTransform& stampFace = Fill("face", stamp.transform(), 6.f);
    Decor(stampFace, kPanel, Image::Shape::RoundedRect).cornerRadius = 11.f;
    Label("text", stamp.transform(), "CLEARED", 40, kCenter, {0.f, 0.f}, {170.f, 60.f}, kStampInk);
    co._missionStamp = stamp.gameObject();
}

// The reward display: what the win paid, written by the battle controller.
void Reward(engine::Transform& card, UIManager& ui, CompletedPanelCo& co) {
    RectTransform& reward = Node("total reward", card, kCenter, {0.f, -85.f}, {560.f, 150.f});
    Image& plate = reward.gameObject().AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    plate.cornerRadius = 40.f;
    plate.raycastTarget = false;
    Label("caption", reward.transform(), "REWARD", 30, kTop, {0.f, -8.f}, {300.f, 42.f},
          kPorcelain);
    RectTransform& coin =
        Node("coin", reward.transform(), {0.f, 0.5f}, {90.f, -16.f}, {88.f, 88.f});
    Decor(coin, kGold, Image::Shape::Coin);
    auto& coinShadow = coin.gameObject().AddComponent<engine::Shadow>();
    coinShadow.effectDistance = {0.f, -5.f};
    coinShadow.softness = 6.f;
    ui.TotalPrizeText = Label("prize", reward.transform(), "0", 76, {0.f, 0.5f}, {200.f, -16.f},
                              {320.f, 96.f}, kGold);
    ui.TotalPrizeText->alignment = engine::TextAnchor::MiddleLeft;
    co._totalReward = reward.gameObject();
}

// The bottom row: Home and Restart at the left, NEXT at the right and between them the
// prize once more for an ad (reward 12), shown while an ad is ready to pay it.
void EndButtons(engine::Transform& card, CompletedPanelCo& co) {
    IconButton("home", card, Image::Shape::Home, kQuiet, kBottom, {-410.f, 50.f}, 124.f,
               [] { OnUi(&UIManager::HomeBtn); });
    IconButton("restart", card, Image::Shape::Restart, kAction, kBottom, {-270.f, 50.f}, 124.f,
               [] { OnUi(&UIManager::RestartBtn); });
    engine::Button& twice =
        TextButton("double prize", card, "2X AD", kGold, kBottom, {-20.f, 50.f}, {330.f, 124.f},
                   Image::Shape::Coin, [] {
                       if (RewardedAdManager* ads = RewardedAdManager::instance.get())
                           ads->ShowRewardedAd(RewardAdPanels::DoublePrize);
                   });
    engine::Button& next =
        TextButton("next", card, "NEXT", kGo, kBottom, {320.f, 50.f}, {300.f, 124.f},
                   Image::Shape::Arrow, [] { OnUi(&UIManager::NextBtn); });
    co.NextBtn = next.gameObject();
    twice.gameObject().SetActive(false);
    co.DoubleBtn = twice.gameObject();
}

}  // namespace

std::array<std::string, 4> StarCaptions(const BattleRules::Stars& rule) {
    const int kills = rule.killsForStar;
    const int share = static_cast<int>(std::lround(rule.fastShareOfClock * 100.0));
    return {"WIN", "NO KNOCK-OUT", kills == 1 ? "A KILL" : std::to_string(kills) + " KILLS",
            share == 50 ? "IN HALF TIME" : "IN " + std::to_string(share) + "% TIME"};
}

CompletedPanelView BuildCompletedPanel(engine::Transform& root, UIManager& ui,
                                       const BattleRules::Stars& rule) {
    CompletedPanelView out;
    RectTransform& layerRt = Fill("level complete", root);
    // The dimmed backdrop also keeps taps off the battle behind the panel.
    layerRt.gameObject().AddComponent<Image>(kDim);
    // Still once the stars are in; the battle behind it is over.
    layerRt.gameObject().AddComponent<engine::UiCached>().holdsBehind = true;
    engine::GameObject& layer = layerRt.gameObject();
    CompletedPanelCo& co = layer.AddComponent<CompletedPanelCo>();
    out.layer = &layer;
    out.panel = &co;
    ui.LevelCompletePanel = layer;

    // The inner frame: the card that punches with each star.
    RectTransform& card = Node("card", layerRt.transform(), kCenter, {0.f, 0.f}, {1000.f, 900.f});
    Panel(card, kPanel, 48.f);
    auto& anim = card.gameObject().AddComponent<engine::Animator>(PanelPunch::Controller());
    card.gameObject().AddComponent<PanelPunch>().animator = anim;
    co._innerAnim = anim;
    Ribbon(card.transform());
    Stars(card.transform(), co, StarCaptions(rule));
    MissionStamp(card.transform(), co);
    Reward(card.transform(), ui, co);

    // Why it was won and what it came to, under the reward.
    ui.WonReasonText = Label("reason", card.transform(), "", 36, kCenter, {0.f, -188.f},
                             {900.f, 48.f}, kPorcelain);
    ui.WonStatsText = Label("stats", card.transform(), "", 30, kCenter, {0.f, -234.f},
                            {900.f, 42.f}, kLens, false);

    // The continue prompt, kept for a clip event that may show it; hidden as built.
    engine::Text& prompt = Label("continue", card.transform(), "Tap NEXT to keep fighting", 34,
                                 kBottom, {0.f, 180.f}, {700.f, 44.f}, kPorcelain, false);
    prompt.gameObject().AddComponent<engine::TapWording>().pattern = "{Tap} NEXT to keep fighting";
    prompt.gameObject().SetActive(false);
    co._continue = prompt.gameObject();
    EndButtons(card.transform(), co);

    layer.SetActive(false);
    return out;
}

}  // namespace content
