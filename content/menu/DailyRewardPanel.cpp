/*
 * Builds the daily reward panel, with its row of day cells, and the reward box that opens above
 * it. The builders create the objects and store references to them in DailyRewardManager,
 * DailyReward and RewardBox, which then switch these parts on and off. Callbacks hold engine::Ref
 * handles and test them before use, because a button or badge may run after its target has gone.
 * BuildDailyRewardPanel adds the menu's side: the back button, the links from MainManager, the
 * DAILY button and its badge.
 */
#include "content/menu/DailyRewardPanel.h"

#include <string>

#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/WaitingBadge.h"
#include "data/DailyRewardData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/MainManager.h"
#include "frontend/rewards/DailyReward.h"
#include "frontend/rewards/DailyRewardManager.h"
#include "frontend/rewards/RewardBadge.h"
#include "frontend/rewards/RewardBox.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

constexpr Vec2 kCellSize{196.f, 300.f};
// Leaves a gap of 18 between cells 196 wide. Seven cells then span 6 * 214 + 196 = 1480, which
// fits the row's width of 1500.
constexpr float kCellPitch = 214.f;

// Builds one cell, its layers made from back to front: face, hint, texts and coin, then lock and
// tick. `day` counts from 0. The cells are made before the claim button exists, so `manager` is
// kept in the badge tests and read when they run, not here.
DailyReward& Cell(engine::Transform& row, int day, int amount,
                  const engine::Ref<DailyRewardManager>& manager) {
    // Day index 3 is the middle of the week and lands at x = 0; index 0 is at -642 and index 6 at
    // 642.
    const float x = (day - 3) * kCellPitch;
    RectTransform& rt = Node("day " + std::to_string(day + 1), row, kCenter, {x, 0.f}, kCellSize);
    Image& face = rt.gameObject().AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    face.cornerRadius = 28.f;
    rt.gameObject().AddComponent<engine::Outline>();  // its colour and width tell the day's look
    DailyReward& cell = rt.gameObject().AddComponent<DailyReward>();
    cell.id = day;
    cell.rewardCount = amount;

    // Behind the contents: the highlight of the day that can be claimed now.
    RectTransform& hint = Fill("hint", rt.transform(), 6.f);
    Image& glow = hint.gameObject().AddComponent<Image>(Vec4(1.f, 0.8f, 0.2f, 0.28f),
                                                        Image::Shape::RoundedRect);
    // The face's radius of 28 less the 6 given to Fill, so the two rounded corners run parallel.
    glow.cornerRadius = 22.f;
    // The highlighted day is today's while it can be claimed, and the next one while the
    // panel counts down to it.
    const auto claimable = [manager] {
        // The claim button's own active state serves as the signal, so the label can't disagree
        // with what the panel offers. A missing manager or button counts as not claimable.
        return manager && manager->ClaimBtn && manager->ClaimBtn->activeSelf();
    };
    engine::Text& today =
        Label("today", hint.transform(), "TODAY", 30, kBottom, {0.f, 18.f}, {180.f, 44.f}, kGold);
    engine::Text& next = Label("next", hint.transform(), "NEXT", 30, kBottom, {0.f, 18.f},
                               {180.f, 44.f}, kPorcelain);
    // The badge component sits on the hint, not on the label it controls, so switching the label
    // off leaves the component's own object active.
    RewardBadge& todayShown = hint.gameObject().AddComponent<RewardBadge>();
    todayShown.badge = today.gameObject();
    todayShown.isWaiting = claimable;
    RewardBadge& nextShown = hint.gameObject().AddComponent<RewardBadge>();
    nextShown.badge = next.gameObject();
    // The exact opposite of the test for TODAY. Both labels occupy the same spot, so they would
    // overlap if the two conditions could hold together.
    nextShown.isWaiting = [claimable] { return !claimable(); };
    cell.hint = hint.gameObject();

    cell.dayText = Label("day", rt.transform(), "", 38, kTop, {0.f, -22.f}, {180.f, 54.f}, kWhite);
    const float coinSize = day == 6 ? 104.f : 84.f;  // the last day's prize stands out
    Node("coin", rt.transform(), kCenter, {0.f, 22.f}, Vec2(coinSize))
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    cell.rewardText =
        Label("amount", rt.transform(), "", 40, kCenter, {0.f, -54.f}, {180.f, 54.f}, kGold);

    // Over the contents: the lock of days not reached, the tick of days claimed.
    RectTransform& lock = Fill("lock", rt.transform());
    Image& veil = lock.gameObject().AddComponent<Image>(Vec4(0.02f, 0.03f, 0.07f, 0.6f),
                                                        Image::Shape::RoundedRect);
    veil.cornerRadius = 28.f;
    Node("lock icon", lock.transform(), kCenter, {0.f, -4.f}, {74.f, 74.f})
        .gameObject()
        .AddComponent<Image>(kPorcelain, Image::Shape::Lock);
    cell.xlock = lock.gameObject();

    RectTransform& tick = Fill("tick", rt.transform());
    Image& shade = tick.gameObject().AddComponent<Image>(Vec4(0.02f, 0.2f, 0.08f, 0.55f),
                                                         Image::Shape::RoundedRect);
    shade.cornerRadius = 28.f;
    Node("tick icon", tick.transform(), kCenter, {0.f, -4.f}, {96.f, 96.f})
        .gameObject()
        .AddComponent<Image>(kGo, Image::Shape::Check);
    cell.tickmark = tick.gameObject();
    return cell;
}

}  // namespace

// Returns the box hidden, with the coins card as the one active card and OK switched off. The
// component sits on the full-screen layer itself, so activating its object brings up the dimming
// and the card together.
RewardBox& BuildRewardBox(engine::Transform& parent) {
    RectTransform& layer = Fill("reward box", parent);
    layer.gameObject().AddComponent<Image>(kDim);
    RewardBox& box = layer.gameObject().AddComponent<RewardBox>();
    RectTransform& card = Node("card", layer.transform(), kCenter, {0.f, 0.f}, {860.f, 780.f});
    Panel(card, kPanel);
    Label("heading", card.transform(), "REWARD", 76, kTop, {0.f, -46.f}, {700.f, 100.f}, kGold);

    // The three faces are placed on the same spot, so one at most should be active at a time. The
    // returned handle is what the box uses to switch its face.
    auto cardFace = [&](const char* name, Image::Shape shape, Vec4 colour, const char* caption) {
        RectTransform& rt = Node(name, card.transform(), kCenter, {0.f, 140.f}, {200.f, 200.f});
        rt.gameObject().AddComponent<Image>(Vec4(1.f, 0.85f, 0.3f, 0.18f), Image::Shape::Circle);
        Node("icon", rt.transform(), kCenter, {0.f, 0.f}, {150.f, 150.f})
            .gameObject()
            .AddComponent<Image>(colour, shape);
        Label("caption", rt.transform(), caption, 34, kBottom, {0.f, -40.f}, {300.f, 50.f},
              kPorcelain);
        return engine::Ref<engine::GameObject>(rt.gameObject());
    };
    box.CoinsCard = cardFace("coins card", Image::Shape::Coin, kGold, "COINS");
    box.XpCard = cardFace("xp card", Image::Shape::Star, kLens, "EXPERIENCE");
    box.CharacterCard = cardFace("character card", Image::Shape::Heart, kStop, "FIGHTER");
    box.XpCard->SetActive(false);
    box.CharacterCard->SetActive(false);

    box.cardsFoundText =
        Label("counter", card.transform(), "", 96, kCenter, {0.f, -65.f}, {600.f, 120.f}, kWhite);

    // The balance, with the amount added beside it once the count is done.
    RectTransform& total =
        Node("balance", card.transform(), kCenter, {-60.f, -180.f}, {380.f, 86.f});
    // The radius of 43 is half the height of 86, which makes the ends fully round.
    Panel(total, kNight, 43.f);
    // The negative margin lets the ring reach 10 beyond the balance on all sides, so it shows as a
    // glowing border.
    RectTransform& highlight = Fill("highlight", total.transform(), -10.f);
    Image& ring = highlight.gameObject().AddComponent<Image>(Vec4(1.f, 0.85f, 0.3f, 0.45f),
                                                             Image::Shape::RoundedRect);
    ring.cornerRadius = 50.f;
    highlight.gameObject().SetActive(false);
    box.highlightCash = highlight.gameObject();
    Node("coin icon", total.transform(), {0.f, 0.5f}, {50.f, 0.f}, {60.f, 60.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    box.TotalCashText =
        Label("total", total.transform(), "", 42, kCenter, {30.f, 0.f}, {260.f, 70.f}, kWhite);
    box.TotalCashText2 =
        Label("added", card.transform(), "", 46, kCenter, {230.f, -180.f}, {200.f, 70.f}, kGo);

    engine::Ref<RewardBox> ref(box);
    engine::Button& ok = TextButton("reward box ok", card.transform(), "OK", kGo, kBottom,
                                    {0.f, 26.f}, {340.f, 116.f}, Image::Shape::Check, [ref] {
                                        if (ref) ref->OK();
                                    });
    box.OkBtn = ok.gameObject();
    // Nothing in this builder shows the button again, so the box has to do it through OkBtn; until
    // then it can't be pressed.
    ok.gameObject().SetActive(false);
    layer.gameObject().SetActive(false);
    return box;
}

// Returns the manager with its panel still active, leaving it to the caller to hide it. The reward
// box is made as a sibling of the panel under `place`, not as its child, so closing the panel
// doesn't take the box with it. It comes last so that it lies on top.
DailyRewardManager& BuildDailyRewardPanelInto(engine::Transform& place,
                                              const DailyRewardData& data) {
    RectTransform& panel = Fill("daily reward panel", place);
    panel.gameObject().AddComponent<Image>(kDim);
    DailyRewardManager& manager = panel.gameObject().AddComponent<DailyRewardManager>();

    RectTransform& card = Node("card", panel.transform(), kCenter, {0.f, -20.f}, {1640.f, 820.f});
    Panel(card, kPanel);
    Label("heading", card.transform(), "DAILY REWARD", 80, kTop, {0.f, -54.f}, {1000.f, 100.f},
          kGold);
    Label("subtitle", card.transform(), "Come back every day: the seventh day pays the most.", 36,
          kTop, {0.f, -150.f}, {1300.f, 56.f}, kPorcelain, false);

    RectTransform& row = Node("days", card.transform(), kCenter, {0.f, 20.f}, {1500.f, 320.f});
    engine::Ref<DailyRewardManager> ref(manager);
    // Cells are appended in day order, so the cell at index d has id d and shows the amount at
    // rewardCount[d].
    for (int d = 0; d < DailyRewardData::kDays; ++d)
        manager._dailyRewards.emplace_back(Cell(row.transform(), d, data.rewardCount[d], ref));

    engine::Button& claim = TextButton("claim daily", card.transform(), "CLAIM", kGo, kBottom,
                                       {0.f, 60.f}, {440.f, 130.f}, Image::Shape::Coin, [ref] {
                                           if (ref) ref->Claim();
                                       });
    manager.ClaimBtn = claim.gameObject();

    // Takes the same place and height as the claim button. The manager holds both objects, as
    // ClaimBtn and reaminigTime, and should show one of them at a time.
    RectTransform& wait = Node("remaining", card.transform(), kBottom, {0.f, 60.f}, {760.f, 130.f});
    Panel(wait, kNight, 40.f, false);
    Label("next", wait.transform(), "NEXT REWARD IN", 32, kTop, {0.f, -12.f}, {700.f, 44.f},
          kPorcelain, false);
    manager.TimeRemainingText =
        Label("time", wait.transform(), "", 52, kBottom, {0.f, 12.f}, {700.f, 70.f}, kWhite);
    manager.reaminigTime = wait.gameObject();

    engine::Ref<engine::GameObject> panelRef(panel.gameObject());
    // Closing only deactivates the panel; the manager and its cells stay in place for the next
    // opening.
    IconButton("close daily", card.transform(), Image::Shape::Cross, kStop, kTopRight,
               {-30.f, -30.f}, 110.f, [panelRef] {
                   if (panelRef) panelRef->SetActive(false);
               });

    // Above the panel: the box the claimed coins are counted in.
    manager._Rewardbox = BuildRewardBox(place);
    return manager;
}

void BuildDailyRewardPanel(MenuBuild& menu) {
    DailyRewardManager& daily =
        BuildDailyRewardPanelInto(menu.Place(MenuPlace::DailyReward), DailyRewardAssets());
    // The name must stay equal to the one given to the close button in BuildDailyRewardPanelInto,
    // since that is how the back button is tied to it.
    menu.AddBackButton(menu.Place(MenuPlace::DailyReward), "close daily");
    // Hidden until DAILY is tapped: a panel over the menu at start would stand between the
    // player and PLAY. The badge on DAILY says when a day can be claimed.
    daily.gameObject().SetActive(false);
    MainManager& manager = menu.manager();
    // MainManager gets both the component and its object. They belong to the same panel, so the
    // object is what opens it and the component is what answers for the reward.
    manager._dailyManager = daily;
    manager._dailyRewardBox = daily.gameObject();
    engine::Ref<MainManager> managerRef(manager);
    engine::Button& button = menu.AddButton(MenuButton::DailyReward, [managerRef] {
        if (managerRef) managerRef->DailyReward();
    });

    engine::Ref<DailyRewardManager> dailyRef(daily);
    // The test asks the manager directly, so it can be answered while the panel is hidden. If the
    // manager has gone, nothing is waiting.
    AddWaitingBadge(button, [dailyRef] { return dailyRef && dailyRef->isRewardAvailable(); });
}

}  // namespace content::menu
