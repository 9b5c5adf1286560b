/*
 * Turns the game's ad calls into requests to two networks and feeds what they report back into
 * AdPacing. Requests and shows first check that a network is reachable. Interstitials take two
 * paths: the unit network's ad, held in `interstitialAd` and replaced by RequestInterstitial, and
 * the placement network's VIDEO_PLACEMENT, whose results come back through the listener methods.
 * Both paths ask Paced before a show and report their openings and closings to the one AdPacing,
 * so an ad on one path also holds back the other.
 */
#include "frontend/ads/AdsManager.h"

#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/PlacementAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/Network.h"
#include "engine/system/Platform.h"
#include "frontend/ads/AdPacing.h"

using engine::Log;

bool AdsManager::Reachable() {
    return engine::Network::IsReachable();
}

// The first copy to wake claims `instance`. A later copy must return before the lines below, or it
// would take over the claim and outlive its scene.
void AdsManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(*this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    if (instance.get() != this) return;  // a second copy on its way out
    if (!Reachable()) {
        Log::Info("Network Not Avaliable");
        return;
    }
    // The callback is empty because the requests below do not wait for initialisation to finish;
    // AppOpen, by contrast, loads its ad from this callback.
    engine::UnitAdNetwork::Initialize(*this, [] {});
    if (bShowBannerAtStart) RequestBanner();
    RequestInterstitial();
    if (engine::PlacementAdNetwork::IsSupported())
        Log::Info(std::string(engine::Platform::Name()) +
                  " is supported by the placement ad network");
    engine::PlacementAdNetwork::Initialize(KlavoAdId, showTestAds, this);
}

// --- banners ------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    if (!Reachable() || !bHasBanner) return;
    const std::string& unit = showTestAds ? testBannerAdId : BannerAdId;
    // A previous view is left as it is, as the network expects its owner to close it.
    bannerView = engine::BannerView::Create(unit, engine::BannerView::AdSize::FullWidthAdaptive(),
                                            engine::BannerView::AdPosition::Top, *this);
    const engine::AdRequest request;
    // Each banner request also brings in the video for ShowKlavo two seconds later; nothing else
    // in this class calls LoadNonRewardedAd. When Start requests the banner, the delay lets the
    // placement network's Initialize, called at the end of Start, come before that load.
    StartRoutine(LoadNonRewardedAfter(2.f));
    bannerView->LoadAd(request);
}

engine::Routine AdsManager::LoadNonRewardedAfter(float seconds) {
    co_await engine::Wait(seconds);
    // Goes through the public method so that reachability is checked again: the network may have
    // dropped during the wait.
    LoadNonRewardedAd();
}

void AdsManager::ShowBanner() {
    if (Reachable()) RequestBanner();
}

// Needs no network, unlike ShowBanner. The pointer is kept after Destroy, so a set `bannerView`
// does not mean that a banner is on screen.
void AdsManager::CloseBanner() {
    if (bannerView) bannerView->Destroy();
}

void AdsManager::CloseBigBanner() {
    if (bigBannerView) bigBannerView->Destroy();
}

// --- the interstitial ---------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    if (!Reachable()) return;
    const std::string& unit = showTestAds ? testInterstitialAdId : InterstitialAdId;
    // The held ad is dropped before the new load starts, so until a load succeeds ShowInter has
    // nothing to show.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    engine::AdRequest request;
    request.keywords.push_back(interstitialKeyword);
    engine::InterstitialAd::Load(
        unit, request, *this,
        [this](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            // Either sign counts as failure, a missing ad or an error. There is no retry here; a
            // later RequestInterstitial, such as the one ShowInter makes when no ad is ready,
            // tries again.
            if (!ad || error) {
                Log::Error("interstitial ad failed to load an ad with error : " +
                           (error ? error->GetMessage() : std::string("no ad")));
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
            interstitialAd = ad;
            RegisterInterstitialEvents(*ad);
        });
}

void AdsManager::RegisterInterstitialEvents(engine::InterstitialAd& ad) {
    // The ad's events come only while this facade lives (the network guards its owner).
    ad.OnAdPaid.Add([](engine::AdValue v) {
        Log::Info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode +
                  ".");
    });
    ad.OnAdImpressionRecorded.Add([] { Log::Info("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Add([] { Log::Info("Interstitial ad was clicked."); });
    // The caps are charged when the ad really opens, not when ShowInter calls Show(), so a show
    // that fails uses up neither the time gap nor the battle count.
    ad.OnAdFullScreenContentOpened.Add([this] {
        AdPacing::Get().InterstitialShown(engine::Time::unscaledTime());
        RequestInterstitial();
        Log::Info("Interstitial ad full screen content opened.");
    });
    // Closing starts the quiet time that AdPacing applies to interstitials on both paths.
    ad.OnAdFullScreenContentClosed.Add([this] {
        AdPacing::Get().FullScreenAdClosed(engine::Time::unscaledTime());
        RequestInterstitial();
        Log::Info("Interstitial ad full screen content closed.");
    });
    // Only replaces the ad; AdPacing hears nothing, since no ad was seen.
    ad.OnAdFullScreenContentFailed.Add([this](engine::AdError error) {
        RequestInterstitial();
        Log::Error("Interstitial ad failed to open full screen content with error : " +
                   error.GetMessage());
    });
}

// The caps are the networks' own: a paced show is a show with no fill, and the ad already
// loaded waits for a later call.
bool AdsManager::Paced(const char* which) {
    // Must be the same clock as the one given to InterstitialShown and FullScreenAdClosed, because
    // AdPacing subtracts those times from this one. If `minSecondsApart` were 60 and the last
    // interstitial had opened at 100, a call at 150 would get TooSoon, while one at 160 would pass
    // that cap. Asking changes no cap, so it can be repeated freely.
    const AdPacing::Verdict verdict = AdPacing::Get().Interstitial(engine::Time::unscaledTime());
    if (verdict == AdPacing::Verdict::Allowed) return false;
    Log::Info(std::string(which) + " not filled: " + AdPacing::VerdictText(verdict));
    return true;
}

void AdsManager::ShowInter() {
    if (!Reachable()) return;
    if (Paced("Interstitial")) {
        // A held-back call still makes sure an ad is on its way, so that one can be ready when the
        // caps allow it.
        if (!interstitialAd || !interstitialAd->CanShowAd()) RequestInterstitial();
        return;
    }
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
    } else {
        // The ad requested here is not shown when it arrives; the caller has to call ShowInter
        // again.
        RequestInterstitial();
    }
}

// --- placements ---------------------------------------------------------------------------

void AdsManager::LoadRewardedAd() {
    if (Reachable()) engine::PlacementAdNetwork::Load(REWARDED_VIDEO_PLACEMENT, this);
}

// Not asked of Paced, so the interstitial caps never hold a rewarded video back. Its end still
// starts their quiet time, through OnPlacementShowComplete.
void AdsManager::ShowRewardedAd() {
    if (Reachable()) engine::PlacementAdNetwork::Show(REWARDED_VIDEO_PLACEMENT, this);
}

void AdsManager::LoadNonRewardedAd() {
    if (Reachable()) engine::PlacementAdNetwork::Load(VIDEO_PLACEMENT, this);
}

void AdsManager::ShowKlavo() {
    // Reachability comes first, so an offline call does not log a "not filled" line. Unlike
    // ShowInter, this starts no load when the caps hold the ad back.
    if (Reachable() && !Paced("Interstitial placement"))
        engine::PlacementAdNetwork::Show(VIDEO_PLACEMENT, this);
}

void AdsManager::OnInitializationComplete() {
    Log::Info("Init Success");
}

void AdsManager::OnInitializationFailed(engine::PlacementError error, const std::string& message) {
    Log::Info(std::string("Init Failed: [") + engine::PlacementErrorName(error) + "]: " + message);
}

void AdsManager::OnPlacementLoaded(const std::string& placementId) {
    Log::Info("Load Success: " + placementId);
}

// A failed load is only logged; another try needs a new call to the matching load method.
void AdsManager::OnPlacementFailedToLoad(const std::string& placementId,
                                         engine::PlacementError error, const std::string& message) {
    Log::Info(std::string("Load Failed: [") + engine::PlacementErrorName(error) + ":" +
              placementId + "] " + message);
}

void AdsManager::OnPlacementShowFailure(const std::string& /*placementId*/,
                                        engine::PlacementError error, const std::string& message) {
    Log::Info(std::string("OnKlavoAdsShowFailure: [") + engine::PlacementErrorName(error) +
              "]: " + message);
}

void AdsManager::OnPlacementShowStart(const std::string& placementId) {
    // Only the video placement counts as an interstitial. Without this test a rewarded video would
    // restart the time and battle gaps between interstitials.
    if (placementId == VIDEO_PLACEMENT)
        AdPacing::Get().InterstitialShown(engine::Time::unscaledTime());
    Log::Info("OnKlavoAdsShowStart: " + placementId);
}

void AdsManager::OnPlacementShowClick(const std::string& placementId) {
    Log::Info("OnKlavoAdsShowClick: " + placementId);
}

void AdsManager::OnPlacementShowComplete(const std::string& placementId,
                                         engine::ShowCompletionState state) {
    // Runs for each placement and whatever `state` says, rewarded videos included: the quiet time
    // follows any full-screen ad. No reward is given here.
    AdPacing::Get().FullScreenAdClosed(engine::Time::unscaledTime());
    Log::Info(std::string("OnKlavoAdsShowComplete: [") + engine::ShowCompletionStateName(state) +
              "]: " + placementId);
}
