#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

// The unit-based ad network: ads are asked for by ad-unit identifier (banner, interstitial,
// rewarded, app-open; see BannerView, InterstitialAd, RewardedAd, AppOpenAd). Simulated by
// AdService: every answer arrives on the main loop after the configured latency.
class UnitAdNetwork {
public:
    // The network's published test identifiers: ads asked for with them are marked as test ads.
    static constexpr const char* kTestAppId = "za-test-app-0000000000~0000000000";
    static constexpr const char* kTestBannerUnit = "za-test-unit/banner-0001";
    static constexpr const char* kTestInterstitialUnit = "za-test-unit/interstitial-0002";
    static constexpr const char* kTestRewardedUnit = "za-test-unit/rewarded-0003";
    static constexpr const char* kTestAppOpenUnit = "za-test-unit/app-open-0004";
    static bool IsTestUnit(std::string_view unitId);

    // Starts the network; `onComplete` runs once it is up, unless `owner` is gone by then.
    // Works offline too (ads then fail to load).
    static void Initialize(const Object& owner, std::function<void()> onComplete);
    static bool initialized();
};

}  // namespace engine
