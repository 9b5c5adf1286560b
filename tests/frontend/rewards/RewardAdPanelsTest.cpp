/*
 * Checks what rewarded ads pay and which outcome panel follows. Some tests hand a reward number
 * straight to the panels' CheckAndGiveReward; others go the whole way, from ShowRewardedAd through
 * the ad overlay and its closing to the grant. The ad service is set up with fixed fill, delay and
 * failure rates, and derived fixtures change these to force a missing ad or a failed show. Loads
 * take half a second of frames, so a test that wants an ad runs some time first. Frames drive
 * loads and panel times, while the daily ad count follows the wall clock.
 */
#include <climits>
#include <memory>
#include <string>

#include "data/LevelData.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/rewards/RewardAdPanels.h"
#include "frontend/rewards/SpinWheel.h"
#include "tests/frontend/rewards/RewardsFixture.h"
#include "tests/support/AdPacingFor.h"

using engine::GameObject;

namespace {

// A menu with the rewarded-offer manager, the outcome panels and a wheel with one prize, on a
// scripted network: every load fills after 0.5 s unless a test says otherwise.
class RewardAdPanelsTest : public RewardsFixture {
protected:
    // Derived fixtures pass other options here, because the service is installed in this
    // constructor, before their own bodies run.
    explicit RewardAdPanelsTest(engine::AdService::Options o = {
                                    .fill = 1.0, .latency = 0.5, .showFailure = 0.0}) {
        engine::UiSystem::Install(rt);
        engine::AdService::Install(rt, o);
        UseShippedAdPacing();
        // Holds neither offers nor panels, so after a change to this scene nobody is left to
        // receive a load.
        rt.RegisterScene(1, [] { GameObject::Create("next scene"); });
        GameObject& root = GameObject::Create("reward panels");
        panels = &root.AddComponent<RewardAdPanels>();
        // Each pair holds the address of a panel field, so one loop creates all three hidden
        // objects and stores them through the pointers.
        for (auto [field, name] :
             {std::pair{&panels->reward, "reward"}, std::pair{&panels->skipped, "skipped"},
              std::pair{&panels->failed, "failed"}}) {
            GameObject& p = GameObject::Create(name, &root.transform());
            p.SetActive(false);
            *field = p;
        }
        GameObject& w = GameObject::Create("wheel");
        wheel = &w.AddComponent<SpinWheel>();
        // One prize is enough, as these tests ask whether the wheel spins and not where it stops.
        QX_Reward prize;
        prize._name = "100";
        prize._rewards = {{"Coins", 100, true}};
        wheel->prize = {prize};
        wheel->animationCurves = {{3.f}};
        panels->Wheel = *wheel;
        // Made after the ad service it loads from. The first load starts with the setup, so its
        // 0.5 s are still almost wholly ahead when a test begins.
        offers = &GameObject::Create("offers").AddComponent<RewardedAdManager>();
        Step();
    }
    // The time scale is set through a static call and not on this runtime, so it goes back to 1
    // whatever a test left behind.
    ~RewardAdPanelsTest() override { engine::Time::SetTimeScale(1.f); }

    // Adding 0.5 before the cut to int rounds to the nearest frame: 1.9 s become 95 frames even if
    // the division lands just under. The wall clock does not move with them.
    void Seconds(double s) { Step(static_cast<int>(s / kDt + 0.5)); }
    engine::AdOverlay& overlay() { return engine::AdService::TryGet()->overlay(); }
    // A reference that is empty counts as not shown.
    bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Shows the offer `n` and closes its ad after `watch` seconds (the ad lasts 10 s).
    void Offer(int n, double watch) {
        offers->ShowRewardedAd(n);
        // With no ad on screen there is nothing to watch or close, and the caller sees only the
        // outcome.
        if (!overlay().showing()) return;
        Seconds(watch);
        overlay().Close();
        // A few frames for the result of the closed ad to reach the grant and the panels.
        Step(3);
    }

    // Initialised before the constructor body runs, so it also catches what the setup logs.
    engine::LogCapture log;
    RewardAdPanels* panels = nullptr;
    SpinWheel* wheel = nullptr;
    RewardedAdManager* offers = nullptr;
};

struct RewardCase {
    int number;
    int coins;  // added
    bool spins;
};
class RewardTable : public RewardAdPanelsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, EachNumberGrantsWhatItStandsFor) {
    const RewardCase c = GetParam();
    // The balance is compared as a difference, so the starting coins do not matter.
    const int before = Coins();
    panels->CheckAndGiveReward(c.number);
    Step();
    EXPECT_EQ(Coins(), before + c.coins);
    EXPECT_EQ(wheel->spinning, c.spins);
    // Coins granted are on disk already, not waiting for the periodic flush.
    if (c.coins > 0) {
        EXPECT_FALSE(store().IsDirty());
    }
}
// The free-coin amounts come from the pacing data's defaults and follow them if they change.
// Number 12 pays nothing here because the save holds no double-prize offer.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTable,
    ::testing::Values(RewardCase{2, AdPacingData{}.freeCoins, false},
                      RewardCase{5, AdPacingData{}.freeCoins, false}, RewardCase{10, 0, true},
                      // Nothing for numbers no offer has, nor 7, 9 and 11 without their targets.
                      RewardCase{7, 0, false}, RewardCase{9, 0, false}, RewardCase{11, 0, false},
                      RewardCase{0, 0, false}, RewardCase{1, 0, false}, RewardCase{3, 0, false},
                      RewardCase{8, 0, false}, RewardCase{12, 0, false}, RewardCase{-1, 0, false}));

// Reward 12 pays the offered prize once: the offer leaves the save with the coins, in one save,
// so a second reward (or a restart) pays nothing more.
TEST_F(RewardAdPanelsTest, TheDoublePrizeIsPaidOnceWhileItIsOffered) {
    // INT_MAX is cut to kMaxWinPrize. Zero and a negative offer pay nothing but are still removed
    // from the save.
    const struct {
        int offered;  // -1: no offer in the save
        int paid;
    } cases[] = {{700, 700}, {-1, 0}, {0, 0}, {-5, 0}, {INT_MAX, LevelData::kMaxWinPrize}};
    for (const auto& c : cases) {
        if (c.offered != -1) store().SetInt(SaveKeys::DoublePrizeOffer, c.offered);
        // Leaves the store clean, so the IsDirty() check below speaks for the grant's own writes.
        store().Save();
        const int before = Coins();
        panels->CheckAndGiveReward(RewardAdPanels::DoublePrize);
        EXPECT_EQ(Coins(), before + c.paid) << c.offered;
        EXPECT_FALSE(store().HasKey(SaveKeys::DoublePrizeOffer)) << c.offered;
        EXPECT_FALSE(store().IsDirty()) << "paid and withdrawn in one save";
        // The offer is gone by now, so the same number must leave the balance as it is.
        panels->CheckAndGiveReward(RewardAdPanels::DoublePrize);
        EXPECT_EQ(Coins(), before + c.paid) << "paid once: " << c.offered;
    }
    EXPECT_TRUE(log.Contains("Reward 12 skipped"));
}

TEST_F(RewardAdPanelsTest, GrantsWhoseTargetIsMissingAreSkippedWithALine) {
    panels->CheckAndGiveReward(7);
    panels->CheckAndGiveReward(9);
    // Matters for number 10, which turns the wheel when there is one; 7, 9 and 11 have no target
    // in this scene either way.
    panels->Wheel = nullptr;
    panels->CheckAndGiveReward(10);
    panels->CheckAndGiveReward(11);
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("Reward 7 skipped"));
    EXPECT_TRUE(log.Contains("Reward 9 skipped"));
    EXPECT_TRUE(log.Contains("Reward 10 skipped"));
    EXPECT_TRUE(log.Contains("Reward 11 skipped"));
}

TEST_F(RewardAdPanelsTest, AWatchedAdGrantsItsNumberShowsSuccessAndLoadsTheNext) {
    Seconds(1);
    ASSERT_TRUE(offers->rewardedAd->IsLoaded());
    const int before = Coins();
    // A weak pointer watches the ad without keeping it alive; a shared one would stop it from ever
    // expiring.
    const std::weak_ptr<engine::RewardedAd> shown = offers->rewardedAd;
    // Half a second more than the ad lasts, so the reward is earned before the close.
    Offer(RewardAdPanels::FreeCoinsMenu, 10.5);
    EXPECT_EQ(Coins(), before + RewardAdPanels::FreeCoins());
    EXPECT_TRUE(Shown(panels->reward));
    EXPECT_TRUE(log.Contains("AdLoaded"));
    EXPECT_TRUE(log.Contains("HandleUserEarnedReward"));
    EXPECT_TRUE(shown.expired());  // replaced by the next one, loaded while the ad was up
    EXPECT_TRUE(offers->rewardedAd->IsLoaded());
    // The panel stays for two seconds. Three frames went by in Offer(), so 1.9 s more end just
    // short of that and the next 0.2 s pass it.
    Seconds(1.9);
    EXPECT_TRUE(Shown(panels->reward));
    Seconds(0.2);
    EXPECT_FALSE(Shown(panels->reward));
}

TEST_F(RewardAdPanelsTest, ClosedEarlyGrantsNothingAndShowsNoPanel) {
    Seconds(1);
    const int before = Coins();
    // Four of the ad's ten seconds: the viewer leaves before the reward is earned, and no outcome
    // panel comes up, not even the failed one.
    Offer(RewardAdPanels::FreeCoinsMenu, 4);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Shown(panels->reward) || Shown(panels->failed) || Shown(panels->skipped));
}

TEST_F(RewardAdPanelsTest, TheFreeSpinHidesTheSuccessPanelAfterOneSecond) {
    Seconds(1);
    Offer(RewardAdPanels::FreeSpinReward, 10.5);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_TRUE(Shown(panels->reward));
    // The success panel is gone after 1.1 s here, where free coins keep it for two.
    Seconds(1.1);
    EXPECT_FALSE(Shown(panels->reward));
}

TEST_F(RewardAdPanelsTest, PanelsWaitWhileTheGameIsPaused) {
    panels->RewardSuccess();
    engine::Time::SetTimeScale(0.f);
    // Five seconds of frames at time scale 0 use up none of the panel's two seconds, so it still
    // needs them in full afterwards.
    Seconds(5);
    EXPECT_TRUE(Shown(panels->reward));
    engine::Time::SetTimeScale(1.f);
    Seconds(2.1);
    EXPECT_FALSE(Shown(panels->reward));
}

TEST_F(RewardAdPanelsTest, WithoutRewardPanelsTheRewardIsSkippedWithALine) {
    Seconds(1);
    engine::Destroy(panels->gameObject());
    // Lets the destruction take effect before the offer looks for its panels.
    Step();
    const int before = Coins();
    Offer(RewardAdPanels::FreeCoinsMenu, 10.5);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(log.Contains("No reward panels in this scene; reward 2 skipped"));
}

TEST_F(RewardAdPanelsTest, ALoadThatCompletesAfterASceneChangeCallsNobody) {
    rt.LoadScene(1);  // before the first load's 0.5 s are up
    Step(2);
    // Drops the lines from before the change, so a load callback found below could only have come
    // after it.
    log.Clear();
    Seconds(2);
    EXPECT_FALSE(log.Contains("HandleRewardedAdLoaded"));
    EXPECT_FALSE(RewardedAdManager::instance);
}

// The day's free-coins ads used up, the offer finds no fill until the next day.
TEST_F(RewardAdPanelsTest, FreeCoinsAdsStopForTheDayOnceTheirCountIsUsed) {
    const int perDay = AdPacingData{}.freeCoinsPerDay;
    for (int i = 0; i < perDay; ++i) {
        // Each shown ad is used up, so the next one needs its load time.
        Seconds(1);
        const int before = Coins();
        // Menu and battle offers take turns because both draw on the same daily count.
        Offer(i % 2 ? RewardAdPanels::FreeCoinsBattle : RewardAdPanels::FreeCoinsMenu, 10.5);
        EXPECT_EQ(Coins(), before + RewardAdPanels::FreeCoins()) << "ad " << i + 1;
    }
    Seconds(3);
    const int before = Coins();
    offers->ShowRewardedAd(RewardAdPanels::FreeCoinsMenu);
    EXPECT_FALSE(overlay().showing());
    EXPECT_TRUE(Shown(panels->failed));
    EXPECT_TRUE(log.Contains("Free coins not filled"));
    EXPECT_TRUE(offers->rewardedAd->IsLoaded()) << "the loaded ad waits for another offer";
    // Moves the wall clock, which decides when a new day's count begins; frames alone would not.
    Hours(24);
    Seconds(3);
    Offer(RewardAdPanels::FreeCoinsMenu, 10.5);
    EXPECT_EQ(Coins(), before + RewardAdPanels::FreeCoins());
}

// Every load fails, so an offer never has an ad to show.
class RewardAdNoFill : public RewardAdPanelsTest {
protected:
    RewardAdNoFill() : RewardAdPanelsTest({.fill = 0.0, .latency = 0.5}) {}
};

TEST_F(RewardAdNoFill, NoAdLoadedShowsTheNoAdPanelAndAsksAgain) {
    Seconds(1);
    const int before = Coins();
    log.Clear();
    offers->ShowRewardedAd(RewardAdPanels::UnlockCharacter);
    EXPECT_FALSE(overlay().showing());
    EXPECT_TRUE(Shown(panels->failed));
    EXPECT_TRUE(log.Contains("NotLoaded"));
    EXPECT_TRUE(log.Contains("No Ad"));
    // The requested number is kept even though no ad came up.
    EXPECT_EQ(offers->rewardNum, 9);
    Seconds(2.1);
    EXPECT_FALSE(Shown(panels->failed));
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(log.Contains("HandleRewardedAdLoaded"));  // a failed load stays silent
}

// Loads succeed but every show fails, the other way to reach the failed panel.
class RewardAdShowFails : public RewardAdPanelsTest {
protected:
    RewardAdShowFails() : RewardAdPanelsTest({.fill = 1.0, .latency = 0.5, .showFailure = 1.0}) {}
};

TEST_F(RewardAdShowFails, AShowThatFailsShowsTheNoAdPanel) {
    Seconds(1);
    const int before = Coins();
    offers->ShowRewardedAd(RewardAdPanels::FreeCoinsMenu);
    Step(3);
    EXPECT_TRUE(Shown(panels->failed));
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToShow"));
    EXPECT_EQ(Coins(), before);
}

}  // namespace
