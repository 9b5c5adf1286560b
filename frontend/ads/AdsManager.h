#pragma once

#include <memory>
#include <string>

#include "engine/ads/PlacementInitListener.h"
#include "engine/ads/PlacementLoadListener.h"
#include "engine/ads/PlacementShowListener.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class BannerView;
class InterstitialAd;
}  // namespace engine

// The ads facade the rest of the game calls for banners and interstitials, over the unit-based
// network (banner, interstitial) and the placement-based one (interstitial and rewarded
// placements). One instance survives every scene change; a second copy removes itself.
// Every operation is fire-and-forget: when an ad is not ready it asks for one and shows nothing.
// Both interstitials keep AdPacing's caps: one they hold back is simply not filled.
// With no network reachable nothing is initialised and every operation does nothing.
class AdsManager : public engine::Component,
                   public engine::PlacementInitListener,
                   public engine::PlacementLoadListener,
                   public engine::PlacementShowListener {
public:
    static constexpr const char* VIDEO_PLACEMENT = "Interstitial_Android";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "Android_Rewarded";

    std::string appId = engine::UnitAdNetwork::kTestAppId;
    std::string BannerAdId = engine::UnitAdNetwork::kTestBannerUnit;
    std::string InterstitialAdId = engine::UnitAdNetwork::kTestInterstitialUnit;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bigBannerView;
    bool bHasBanner = true;
    bool bShowBannerAtStart = false;
    bool BannerShowed = false;
    std::string KlavoAdId;
    static inline engine::Ref<AdsManager> instance;
    bool showTestAds = false;
    std::string testAppId = engine::UnitAdNetwork::kTestAppId;
    std::string testBannerAdId = engine::UnitAdNetwork::kTestBannerUnit;
    std::string testInterstitialAdId = engine::UnitAdNetwork::kTestInterstitialUnit;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    // The one targeting keyword of interstitial requests.
    std::string interstitialKeyword = "games";

    void Awake() override;
    void Start() override;

    void RequestBanner();
    void ShowBanner();
    void CloseBanner();
    void CloseBigBanner();
    void RequestInterstitial();
    void ShowInter();
    void ShowKlavo();
    void LoadNonRewardedAd();
    void LoadRewardedAd();
    void ShowRewardedAd();

    // The placement network's listeners: log lines only.
    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::PlacementError error, const std::string& message) override;
    void OnPlacementLoaded(const std::string& placementId) override;
    void OnPlacementFailedToLoad(const std::string& placementId, engine::PlacementError error,
                                 const std::string& message) override;
    void OnPlacementShowFailure(const std::string& placementId, engine::PlacementError error,
                                const std::string& message) override;
    void OnPlacementShowStart(const std::string& placementId) override;
    void OnPlacementShowClick(const std::string& placementId) override;
    void OnPlacementShowComplete(const std::string& placementId,
                                 engine::ShowCompletionState state) override;

private:
    static bool Reachable();
    // True (with a log line) when the interstitial caps hold `which` back now.
    static bool Paced(const char* which);
    void RegisterInterstitialEvents(engine::InterstitialAd& ad);
    engine::Routine LoadNonRewardedAfter(float seconds);
};
