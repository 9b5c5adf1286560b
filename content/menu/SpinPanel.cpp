/*
 * Builds the spin panel: a wheel made of one radial sweep per prize, buttons for free, paid and ad
 * spins, and a prize layer over them. The free, paid and close buttons call SpinManager, which is
 * given the SpinWheel and the objects that change; the ad button goes to RewardedAdManager.
 * SpinWheel is given the prizes, the curves and the pictures and labels that belong to them. One
 * order runs through all of it, so prize i has slice i, spoke i and label i. BuildSpinPanel then
 * ties the panel to the menu with its opener, back button and badge.
 */
#include "content/menu/SpinPanel.h"

#include <string>

#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/WaitingBadge.h"
#include "data/SpinWheelData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "frontend/rewards/SpinManager.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/CurrencyUi.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

// The diameter. Half of it, 380, is the r from which dividers, pictures, labels and the pointer
// are placed.
constexpr float kWheelSize = 760.f;
constexpr Vec2 kWheelAt{-330.f, -40.f};

// Scales the colour channels and leaves alpha alone, so the result is darker but no more or less
// see-through.
Vec4 Darker(Vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The wheel: one radial sweep per prize, rotated so that prize i sits under the pointer (at the
// top) when the wheel's rotation is i x anglePerItem, with its picture and label on a spoke.
SpinWheel& Wheel(engine::Transform& card, const SpinWheelData& data) {
    // Rim, inner rim and wheel share a centre. Their half sizes of 408, 388 and 380 leave a bright
    // band 20 wide and a dark one 8 wide round the slices.
    RectTransform& rim = Node("wheel rim", card, kCenter, kWheelAt, Vec2(kWheelSize + 56.f));
    rim.gameObject().AddComponent<Image>(kGold, Image::Shape::Circle);
    auto& rimShadow = rim.gameObject().AddComponent<engine::Shadow>();
    rimShadow.effectDistance = {0.f, -12.f};
    rimShadow.softness = 18.f;
    Node("wheel rim inner", rim.transform(), kCenter, {0.f, 0.f}, Vec2(kWheelSize + 16.f))
        .gameObject()
        .AddComponent<Image>(Darker(kGold, 0.6f), Image::Shape::Circle);

    // The slices and spokes are children of this node and turn with it. The hub hangs on the rim
    // and the pointer on the card, so turning the wheel moves neither.
    RectTransform& wheelRt = Node("wheel", rim.transform(), kCenter, {0.f, 0.f}, Vec2(kWheelSize));
    SpinWheel& wheel = wheelRt.gameObject().AddComponent<SpinWheel>();
    wheel.prize = data.prize;
    wheel.animationCurves = data.animationCurves;

    const int n = static_cast<int>(data.prize.size());
    // Integer division: 8 prizes give 45, while 7 give 51 rather than 51.4. The list has to hold
    // at least one prize, because n divides here.
    const float step = static_cast<float>(360 / n);  // the wheel's own whole-degree slices
    const float r = kWheelSize * 0.5f;
    for (int i = 0; i < n; ++i) {
        RectTransform& slice = Fill("slice " + std::to_string(i), wheelRt.transform());
        const Vec4 colour = data.prize[i].sliceColor;
        Image& sweep = slice.gameObject().AddComponent<Image>(colour, Image::Shape::Circle);
        sweep.fillMethod = Image::FillMethod::Radial360;
        sweep.fillOrigin = 0;
        sweep.fillClockwise = true;
        sweep.fillAmount = 1.f / n;
        sweep.gradient = true;
        sweep.gradientColor = Darker(colour, 0.75f);
        sweep.raycastTarget = false;
        // The sweep runs clockwise from the top; turn it so its middle lies on the spoke.
        slice.transform().SetLocalEulerAngles({0.f, 0.f, 180.f / n - i * step});
    }
    // A second loop, because later nodes draw on top: in a single loop the last slice would cover
    // half of divider 0, which lies on the edge they share.
    for (int i = 0; i < n; ++i) {
        // A thin divider at the slice's leading edge.
        RectTransform& edge = Fill("divider " + std::to_string(i), wheelRt.transform());
        // The same angle as slice i, positive being anticlockwise. With 8 prizes slice 0 starts at
        // 22.5, left of the top, and sweeps 45 to end 22.5 right of it; slice 1 starts at -22.5
        // and is centred on -45.
        edge.transform().SetLocalEulerAngles({0.f, 0.f, 180.f / n - i * step});
        // A line of length r centred at r / 2 runs from the wheel's centre to its edge; the hub
        // covers the inner 75 of it.
        RectTransform& line = Node("line", edge.transform(), kCenter, {0.f, r * 0.5f}, {6.f, r});
        line.gameObject().AddComponent<Image>(Vec4(1.f, 1.f, 1.f, 0.85f));

        RectTransform& spoke = Fill("spoke " + std::to_string(i), wheelRt.transform());
        // The spoke turns about the wheel's centre, so a child placed straight up from there lands
        // on the middle line of slice i, tilted with it.
        spoke.transform().SetLocalEulerAngles({0.f, 0.f, -i * step});
        // At r x 0.74 = 281 the picture spans 236 to 326 from the centre, and the label at 190
        // spans 148 to 232, so the two stay apart and within the slice.
        Image& icon = Node("picture", spoke.transform(), kCenter, {0.f, r * 0.74f}, {90.f, 90.f})
                          .gameObject()
                          .AddComponent<Image>();
        icon.raycastTarget = false;
        icon.thickness = 14.f;
        // Pictures and labels are handed over blank and in prize order, so an index must mean the
        // same prize here, in _rewardTexts and in prize.
        wheel._rewardSprites.emplace_back(icon);
        engine::Text& label =
            Label("label", spoke.transform(), "", 30, kCenter, {0.f, r * 0.5f}, {r * 0.44f, 84.f});
        label.wrap = true;
        wheel._rewardTexts.emplace_back(label);
    }

    RectTransform& hub = Node("hub", rim.transform(), kCenter, {0.f, 0.f}, {150.f, 150.f});
    hub.gameObject().AddComponent<Image>(kGold, Image::Shape::Circle);
    Node("hub star", hub.transform(), kCenter, {0.f, 0.f}, {80.f, 80.f})
        .gameObject()
        .AddComponent<Image>(kWhite, Image::Shape::Star);

    // The pointer stays put above the wheel, pointing down at the winning slice.
    RectTransform& pointer =
        Node("pointer", card, kCenter, kWheelAt + Vec2(0.f, r + 40.f), {120.f, 120.f});
    // Centred 420 above the wheel's centre and 120 tall, its box reaches down to 360, which is 20
    // inside the edge of the slices.
    pointer.gameObject().AddComponent<Image>(kStop, Image::Shape::Arrow);
    auto& outline = pointer.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = kWhite;
    outline.effectDistance = {5.f, 5.f};
    // A quarter turn clockwise brings the sideways arrow round to point down.
    pointer.transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    return wheel;
}

// The prize panel: what the wheel just paid, until COLLECT.
void PrizePanel(engine::Transform& panel, SpinWheel& wheel) {
    RectTransform& layer = Fill("prize panel", panel);
    layer.gameObject().AddComponent<Image>(kDim);
    RectTransform& card = Node("card", layer.transform(), kCenter, {0.f, 0.f}, {820.f, 720.f});
    Panel(card, kPanel);
    Label("heading", card.transform(), "YOU WON", 80, kTop, {0.f, -50.f}, {700.f, 100.f}, kGold);
    RectTransform& glow = Node("glow", card.transform(), kCenter, {0.f, 60.f}, {240.f, 240.f});
    glow.gameObject().AddComponent<Image>(Vec4(1.f, 0.85f, 0.3f, 0.25f), Image::Shape::Circle);
    Image& picture = Node("picture", glow.transform(), kCenter, {0.f, 0.f}, {170.f, 170.f})
                         .gameObject()
                         .AddComponent<Image>();
    picture.thickness = 20.f;
    wheel.rewardPanelsprite = picture;
    wheel.rewardPaneltext =
        Label("prize", card.transform(), "", 64, kCenter, {0.f, -120.f}, {720.f, 90.f}, kWhite);
    engine::Ref<engine::GameObject> layerRef(layer.gameObject());
    TextButton("collect prize", card.transform(), "COLLECT", kGo, kBottom, {0.f, 40.f},
               {420.f, 120.f}, Image::Shape::Check, [layerRef] {
                   // COLLECT only closes the layer; nothing is paid out here.
                   if (layerRef) layerRef->SetActive(false);
               });
    wheel.rewardPanel = layer.gameObject();
    layer.gameObject().SetActive(false);
}

}  // namespace

// Takes a place and the data instead of the menu, so it depends on nothing in MenuBuild. The
// returned manager is what a caller needs to add an opener.
SpinManager& BuildSpinPanelInto(engine::Transform& place, const SpinWheelData& data) {
    RectTransform& panel = Fill("spin panel", place);
    panel.gameObject().AddComponent<Image>(kDim);
    SpinManager& manager = panel.gameObject().AddComponent<SpinManager>();
    // The manager sits on the very object it is given to open and close, so the button that opens
    // it has to live outside the panel.
    manager._spinPanel = panel.gameObject();
    manager.TimeToOpen = data.TimeToOpen;

    // Low enough that its top edge clears the banner's strip.
    RectTransform& card = Node("card", panel.transform(), kCenter, {0.f, -55.f}, {1640.f, 940.f});
    Panel(card, kPanel);
    Label("heading", card.transform(), "SPIN THE WHEEL", 76, kTop, {260.f, -60.f}, {900.f, 100.f},
          kGold);
    SpinWheel& wheel = Wheel(card.transform(), data);
    manager._spinWheel = wheel;

    // The balance, so a paid spin's price is never a surprise.
    RectTransform& balance =
        Node("balance", card.transform(), kCenter, {400.f, 200.f}, {380.f, 100.f});
    Panel(balance, kNight, 50.f);
    Node("coin icon", balance.transform(), {0.f, 0.5f}, {55.f, 0.f}, {70.f, 70.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    engine::Text& coins =
        Label("amount", balance.transform(), "0", 46, kCenter, {30.f, 0.f}, {260.f, 80.f}, kWhite);
    balance.gameObject().AddComponent<CurrencyUi>()._coinsText = coins;

    engine::Ref<SpinManager> ref(manager);
    // The free and paid buttons share one spot, so only one should be on at a time; the panel
    // starts with the free one.
    engine::Button& free = TextButton("free spin", card.transform(), "FREE SPIN", kGo, kCenter,
                                      {400.f, 30.f}, {480.f, 140.f}, Image::Shape::Play, [ref] {
                                          if (ref) ref->UseFreeSpin();
                                      });
    manager.FreeSpinBtn = free.gameObject();
    // The 100 is fixed text, while the note below takes its number from kSpinPrice, so a change of
    // that constant has to be made here too.
    engine::Button& paid = TextButton("paid spin", card.transform(), "SPIN  100", kAction, kCenter,
                                      {400.f, 30.f}, {480.f, 140.f}, Image::Shape::Coin, [ref] {
                                          if (ref) ref->UsePaidSpin();
                                      });
    manager.SpinBtn = paid.gameObject();
    paid.gameObject().SetActive(false);
    // Between the balance and the greyed button: why it cannot be pressed.
    engine::Text& need = Label("need coins", paid.transform(),
                               "NEED " + std::to_string(SpinWheel::kSpinPrice) + " COINS", 30,
                               kCenter, {0.f, 96.f}, {480.f, 44.f}, kStop);
    // The note spans 104 to 148 on the card, between the button's top at 100 and the balance's
    // lower edge at 150.
    need.raycastTarget = false;
    need.gameObject().SetActive(false);
    manager.NeedCoinsNote = need.gameObject();

    // The countdown belongs to the paid button: it shows exactly while the free spin cools down.
    Label("next free", paid.transform(), "NEXT FREE SPIN IN", 34, kCenter, {0.f, -140.f},
          {480.f, 50.f}, kPorcelain, false);
    manager.timeText =
        Label("time left", paid.transform(), "", 52, kCenter, {0.f, -200.f}, {480.f, 70.f}, kWhite);
    // A rewarded ad buys another free spin while the real one cools down.
    engine::Ref<SpinWheel> wheelRef(wheel);
    // As a child of the paid button it disappears with it. The action starts no spin: it passes
    // FreeSpinReward to the ad manager and does nothing without one.
    TextButton("ad spin", paid.transform(), "WATCH AD", kLens, kCenter, {0.f, -330.f},
               {480.f, 120.f}, Image::Shape::Play, [wheelRef] {
                   if (wheelRef && wheelRef->spinning) return;  // the ad would pay nothing
                   if (RewardedAdManager* ads = RewardedAdManager::instance.get())
                       ads->ShowRewardedAd(RewardAdPanels::FreeSpinReward);
               });
    Label("hint", card.transform(), "Space spins too", 30, kCenter, {400.f, -420.f}, {480.f, 50.f},
          kQuiet, false);

    IconButton("close spin", card.transform(), Image::Shape::Cross, kStop, kTopRight,
               {-30.f, -30.f}, 110.f, [ref] {
                   if (ref) ref->CloseSpinPanel();
               });
    // Added after the card so that the prize layer draws over the wheel and the buttons.
    PrizePanel(panel.transform(), wheel);
    panel.gameObject().SetActive(false);
    return manager;
}

void BuildSpinPanel(MenuBuild& menu) {
    SpinManager& spin = BuildSpinPanelInto(menu.Place(MenuPlace::Spin), SpinWheelAssets());
    // The name is the one BuildSpinPanelInto gives its close icon, so the two must be changed
    // together, and the panel has to be built first.
    menu.AddBackButton(menu.Place(MenuPlace::Spin), "close spin");
    engine::Ref<SpinManager> ref(spin);
    engine::Button& button = menu.AddButton(MenuButton::Spin, [ref] {
        if (ref) ref->OpenSpinPanel();
    });
    // The badge keeps this test for later, so it checks the Ref first; with no SpinManager left
    // the answer is no.
    AddWaitingBadge(button, [ref] { return ref && ref->HasFreeSpin(); });
}

}  // namespace content::menu
