#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/AppStateNotifier.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/PlacementAdNetwork.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/system/Network.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ads/AdsManager.h"
#include "frontend/ads/AppOpen.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/menu/AvatarsSel.h"
#include "tests/support/AdPacingFor.h"
#include "tests/support/TempStore.h"

namespace {

class AdsFacadeTest : public ::testing::Test {
protected:
    explicit AdsFacadeTest(double fill = 1.0) {
        engine::Log::SetConsoleEnabled(false);
        engine::UiSystem::Install(rt);
        engine::AdService::Install(rt, {.fill = fill, .latency = 0.5, .showFailure = 0.0});
        AppOpen::_showAtStart = true;  // each test is a fresh run
        LiftAdPacing();
    }
    ~AdsFacadeTest() override { engine::Network::SetReachable(true); }
    // An app-open ad of an earlier test still listening would be called after its end: fail
    // here, by name, rather than crash in whichever test next changes the app state.
    void SetUp() override {
        ASSERT_EQ(engine::AppStateNotifier::subscriberCount(), 0)
            << "an app-open ad of an earlier test still listens to the app state";
        AppOpen::_showAtStart = true;  // each test is a fresh run of the game
    }

    AdsManager& MakeFacade(bool test = false) {
        engine::GameObject& go = engine::GameObject::Create("AdsManager");
        AdsManager& ads = go.AddComponent<AdsManager>();
        ads.BannerAdId = "banner-unit";
        ads.InterstitialAdId = "inter-unit";
        ads.KlavoAdId = "1234";
        ads.showTestAds = test;
        return ads;
    }
    void Seconds(double s) { rt.StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05f); }
    engine::AdOverlay& overlay() { return engine::AdService::TryGet()->overlay(); }
    // A key tapped while the ad holds the game (its frames still read input).
    void CloseBy(engine::Key key) {
        engine::Input::FeedKey(key, true);
        rt.StepFrame(0.05f);
        engine::Input::FeedKey(key, false);
        engine::Input::EndFrame();
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
};

TEST_F(AdsFacadeTest, OfflineTheFacadeStartsNothingAndItsOperationsDoNothing) {
    // Set before the components exist, because the facade looks at reachability when it starts.
    engine::Network::SetReachable(false);
    AdsManager& ads = MakeFacade();
    engine::GameObject::Create("rewarded").AddComponent<RewardedAdManager>();
    engine::GameObject::Create("app open").AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    EXPECT_TRUE(log.Contains("Network Not Avaliable"));
    ads.ShowBanner();
    ads.RequestBanner();
    ads.ShowInter();
    ads.ShowKlavo();
    ads.LoadRewardedAd();
    ads.ShowRewardedAd();
    ads.LoadNonRewardedAd();
    ads.CloseBanner();
    // Three seconds outlast both the load latency and the two-second delay after a banner request,
    // so work that was merely postponed would show up in the checks below.
    Seconds(3);
    EXPECT_FALSE(ads.bannerView);
    EXPECT_FALSE(ads.interstitialAd);
    EXPECT_EQ(overlay().bannerCount(), 0);
    EXPECT_FALSE(overlay().showing());
    EXPECT_FALSE(log.Contains("Loading the interstitial ad."));
    EXPECT_FALSE(log.Contains("Init Success"));
    EXPECT_FALSE(engine::PlacementAdNetwork::isInitialized());
    // The rewarded and app-open loads are not gated: they fail, each with its own line.
    EXPECT_TRUE(log.Contains("No network connection."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "app open ad failed to load an ad with error : No network "
                             "connection."));
}

TEST_F(AdsFacadeTest, StartInitialisesBothNetworksAndLoadsAnInterstitial) {
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    ASSERT_TRUE(ads.interstitialAd);
    EXPECT_EQ(ads.interstitialAd->adUnitId(), "inter-unit");
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));
    EXPECT_TRUE(log.Contains("Linux is supported by the placement ad network"));
    EXPECT_TRUE(log.Contains("Init Success"));
    EXPECT_FALSE(ads.bannerView);  // banner at start is off

    // A second copy met in a later scene removes itself.
    engine::Ref<AdsManager> second = MakeFacade();
    rt.StepFrame(0.05f);
    EXPECT_EQ(AdsManager::instance.get(), &ads);
    // The Ref turns false once its component is destroyed, so it can still be asked after the
    // duplicate has gone.
    EXPECT_FALSE(second);
}

// bHasBanner decides whether a banner request puts a strip on screen.
TEST_F(AdsFacadeTest, TheBannerFlagTurnsBannersOnAndOff) {
    for (const bool hasBanner : {true, false}) {
        AdsManager& ads = MakeFacade();
        ads.bHasBanner = hasBanner;
        rt.StepFrame(0.05f);
        ads.ShowBanner();
        Seconds(1);
        EXPECT_EQ(overlay().bannerCount(), hasBanner ? 1 : 0) << "bHasBanner " << hasBanner;
        EXPECT_EQ(static_cast<bool>(ads.bannerView), hasBanner);
        ads.CloseBanner();
        engine::Destroy(ads.gameObject());
        AdsManager::instance.reset();
        Seconds(0.1);
    }
}

TEST_F(AdsFacadeTest, AShownInterstitialStaysUpWhileTheNextOneIsRequested) {
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    ads.ShowInter();
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    ASSERT_TRUE(overlay().showing());
    // Drops the lines of the first load, so the "Loading" line found below must come from the
    // request made after showing.
    log.Clear();
    Seconds(2);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content opened."));
    EXPECT_TRUE(log.Contains("Loading the interstitial ad."));
    EXPECT_TRUE(overlay().showing());  // until the player closes it
    overlay().Close();
    Seconds(1);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
    // The ad requested during the show must survive the closing of the one before it and be ready
    // for the next ShowInter.
    EXPECT_TRUE(ads.interstitialAd && ads.interstitialAd->CanShowAd());
}

// With the shipped caps both interstitials go unfilled through the first two battles and
// moments after an ad, then show again; the ad loaded meanwhile is kept for that show.
TEST_F(AdsFacadeTest, PacedInterstitialsAreNotFilledUntilTheCapsAllowThem) {
    TempStore temp;
    UseShippedAdPacing();
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    for (int battle = 0; battle < 2; ++battle) {
        ads.ShowInter();
        ads.ShowKlavo();
        EXPECT_FALSE(overlay().showing()) << "before battle " << battle + 1;
        AdPacing::Get().BattleBegun();
    }
    EXPECT_EQ(log.Count("Interstitial not filled: still in the first battles"), 2);
    EXPECT_EQ(log.Count("Interstitial placement not filled: still in the first battles"), 2);
    ASSERT_TRUE(ads.interstitialAd && ads.interstitialAd->CanShowAd());
    ads.ShowInter();
    ASSERT_TRUE(overlay().showing());
    Seconds(1);
    overlay().Close();
    Seconds(1);
    AdPacing::Get().BattleBegun();
    AdPacing::Get().BattleBegun();
    ads.ShowInter();
    EXPECT_FALSE(overlay().showing());
    EXPECT_TRUE(log.Contains("Interstitial not filled: a full-screen ad closed moments ago"));
    Seconds(125);
    ads.ShowInter();
    EXPECT_TRUE(overlay().showing());
}

// The same fixture with a fill of zero, so that loads come back as failures.
class AdsNoFill : public AdsFacadeTest {
protected:
    AdsNoFill() : AdsFacadeTest(0.0) {}
};

TEST_F(AdsNoFill, ShowInterWithNothingLoadedAsksForOneEachTime) {
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "interstitial ad failed to load an ad with error : "));
    // The request made at start logs the same "Loading" text. Clearing it makes the count of 2
    // below stand for the two ShowInter calls.
    log.Clear();
    ads.ShowInter();
    ads.ShowInter();
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 2);
    EXPECT_FALSE(log.Contains("Showing interstitial ad."));
}

TEST_F(AdsFacadeTest, TheLastLoadToCompleteIsTheOneKept) {
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    // This shared pointer keeps the first ad alive after the facade lets go of it, so destroyed()
    // can still be read at the end.
    std::shared_ptr<engine::InterstitialAd> first = ads.interstitialAd;
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.interstitialAd);  // the old one is destroyed at once
    Seconds(1);
    ASSERT_TRUE(ads.interstitialAd);
    EXPECT_NE(ads.interstitialAd, first);
    EXPECT_TRUE(first->destroyed());
}

TEST_F(AdsFacadeTest, TestAdsUseTheTestIdentifiersAndTheTestMode) {
    AdsManager& ads = MakeFacade(true);
    RewardedAdManager& rewarded =
        engine::GameObject::Create("rewarded").AddComponent<RewardedAdManager>();
    // A real unit id is given so that the check below proves the test id takes its place.
    rewarded.rewardedAdId = "rewarded-unit";
    rt.StepFrame(0.05f);
    ads.ShowBanner();
    Seconds(1);
    // ASSERT rather than EXPECT, since the next lines dereference all three.
    ASSERT_TRUE(ads.bannerView && ads.interstitialAd && rewarded.rewardedAd);
    EXPECT_EQ(ads.bannerView->adUnitId(), engine::UnitAdNetwork::kTestBannerUnit);
    EXPECT_EQ(ads.interstitialAd->adUnitId(), engine::UnitAdNetwork::kTestInterstitialUnit);
    EXPECT_EQ(rewarded.rewardedAd->adUnitId(), RewardedAdManager::kTestRewardedAdId);
    EXPECT_TRUE(engine::PlacementAdNetwork::testMode());
}

TEST_F(AdsFacadeTest, EachBannerRequestLoadsTheInterstitialPlacementTwoSecondsLater) {
    AdsManager& ads = MakeFacade();
    rt.StepFrame(0.05f);
    Seconds(1);
    ads.ShowBanner();
    Seconds(1);
    EXPECT_EQ(overlay().bannerCount(), 1);
    // One second after the request the placement load has not finished. After three seconds in
    // total, the two-second delay and the load itself are over.
    EXPECT_FALSE(log.Contains("Load Success: Interstitial_Android"));
    Seconds(2);
    EXPECT_TRUE(log.Contains("Load Success: Interstitial_Android"));
    ads.ShowKlavo();
    EXPECT_TRUE(overlay().showing());
    // Closing the overlay by hand is reported as a completed show with the SKIPPED state. The
    // short step after it gives the callbacks time to arrive.
    overlay().Close();
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("OnKlavoAdsShowStart: Interstitial_Android"));
    EXPECT_TRUE(log.Contains("OnKlavoAdsShowComplete: [SKIPPED]: Interstitial_Android"));
    ads.ShowKlavo();  // nothing reloads a shown placement
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("OnKlavoAdsShowFailure: [NOT_READY]: "));
    ads.CloseBanner();
    EXPECT_EQ(overlay().bannerCount(), 0);
}

// --- the app-open ad ---------------------------------------------------------------------------

TEST_F(AdsNoFill, AppOpenNotReadyAtSixSecondsLoadsAndSaysSo) {
    engine::GameObject::Create("app open").AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AppOpen add"));
    // With the first frame this makes 5.85 s, just short of the six-second mark. The 0.4 s further
    // down brings it to 6.25 s, just past it.
    Seconds(5.8);
    EXPECT_FALSE(log.Contains("App open ad is not ready yet."));
    // The load made at start also logs "Loading the app open ad.", so it is cleared to leave the
    // line from the six-second attempt.
    log.Clear();
    Seconds(0.4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "App open ad is not ready yet."));
    EXPECT_TRUE(log.Contains("Loading the app open ad."));
    EXPECT_FALSE(overlay().showing());
}

TEST_F(AdsFacadeTest, AppOpenShowsAtSixSecondsAndOnReturningToTheForeground) {
    engine::GameObject& go = engine::GameObject::Create("app open");
    go.AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    Seconds(5.9);
    log.Clear();  // the first ad has loaded
    Seconds(0.2);
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().format(), engine::AdFormat::AppOpen);
    Seconds(1);
    EXPECT_TRUE(log.Contains("App open ad full screen content opened."));
    // The next ad is asked for the moment this one opens, not when it is closed.
    EXPECT_TRUE(log.Contains("Loading the app open ad."));
    EXPECT_TRUE(overlay().showing());  // a new load started, the shown one stays
    CloseBy(engine::Key::Escape);      // the close button answers Escape, as a desktop expects
    EXPECT_FALSE(overlay().showing());
    Seconds(1);
    EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
    auto comeBack = [&] {
        engine::AppStateNotifier::Notify(engine::AppState::Background);
        engine::AppStateNotifier::Notify(engine::AppState::Foreground);
        Seconds(0.3);
        return overlay().showing();
    };
    // Back soon after the last one: no second ad yet.
    EXPECT_FALSE(comeBack());
    EXPECT_TRUE(log.Contains("App State changed to : Foreground"));
    // Once the pause between app-open ads has passed, going to the background shows nothing;
    // coming back shows one.
    Seconds(AppOpen::kMinSecondsBetweenShows);
    engine::AppStateNotifier::Notify(engine::AppState::Background);
    Seconds(1);
    EXPECT_FALSE(overlay().showing()) << "an ad on going to the background";
    EXPECT_TRUE(comeBack());
    CloseBy(engine::Key::GamepadB);
    EXPECT_FALSE(overlay().showing());
    // Gone with its scene: it stops listening.
    engine::Destroy(go);
    Seconds(0.1);
    EXPECT_EQ(engine::AppStateNotifier::subscriberCount(), 0);
}

// Its scene loaded again (home from a battle or from level selection) is not a start: no ad
// comes by itself, while coming back to the foreground still brings one.
TEST_F(AdsFacadeTest, AppOpenDoesNotShowOnASecondLoadOfItsScene) {
    engine::GameObject& first = engine::GameObject::Create("app open");
    first.AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    Seconds(6.1);
    ASSERT_TRUE(overlay().showing());
    overlay().Close();
    engine::Destroy(first);
    Seconds(1);
    for (int visit = 0; visit < 2; ++visit) {
        engine::GameObject& again = engine::GameObject::Create("app open");
        again.AddComponent<AppOpen>();
        rt.StepFrame(0.05f);
        Seconds(8);
        EXPECT_FALSE(overlay().showing()) << "visit " << visit;
        engine::Destroy(again);
        Seconds(0.1);
    }
    engine::GameObject::Create("app open").AddComponent<AppOpen>();
    Seconds(AppOpen::kMinSecondsBetweenShows);
    engine::AppStateNotifier::Notify(engine::AppState::Foreground);
    Seconds(0.5);
    EXPECT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().format(), engine::AdFormat::AppOpen);
}

// A first name being typed is never covered, at start or on coming back.
TEST_F(AdsFacadeTest, AppOpenStaysOffTheOpenNameBox) {
    engine::GameObject& box = engine::GameObject::Create("name box");
    engine::GameObject& profile = engine::GameObject::Create("profile");
    profile.AddComponent<AvatarsSel>().ChangenameBox = box;
    engine::GameObject::Create("app open").AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    Seconds(6.5);
    EXPECT_FALSE(overlay().showing());
    engine::AppStateNotifier::Notify(engine::AppState::Background);
    engine::AppStateNotifier::Notify(engine::AppState::Foreground);
    Seconds(0.5);
    EXPECT_FALSE(overlay().showing());
    box.SetActive(false);  // the name is saved
    engine::AppStateNotifier::Notify(engine::AppState::Background);
    engine::AppStateNotifier::Notify(engine::AppState::Foreground);
    Seconds(0.5);
    EXPECT_TRUE(overlay().showing());
}

// A first name saved before the start's six seconds are up: the player is on the way to the
// first battle, and no ad comes by itself; the next real return brings one.
TEST_F(AdsFacadeTest, AppOpenSkipsTheStartThatAskedForAName) {
    engine::GameObject& box = engine::GameObject::Create("name box");
    engine::GameObject& profile = engine::GameObject::Create("profile");
    profile.AddComponent<AvatarsSel>().ChangenameBox = box;
    engine::GameObject::Create("app open").AddComponent<AppOpen>();
    rt.StepFrame(0.05f);
    Seconds(3);
    box.SetActive(false);
    Seconds(4);
    EXPECT_FALSE(overlay().showing());
    EXPECT_TRUE(log.Contains("App open ad skipped at start"));
    engine::AppStateNotifier::Notify(engine::AppState::Background);
    engine::AppStateNotifier::Notify(engine::AppState::Foreground);
    Seconds(0.5);
    EXPECT_TRUE(overlay().showing());
}

}  // namespace
