#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

// The unit-based network's interstitial: a full-screen ad between screens.
class InterstitialAd : public FullScreenAd {
public:
    using LoadDone = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    // Loads one for `owner`; `done` gets the ad, or no ad and the error. Not called if `owner`
    // is gone by then.
    static void Load(const std::string& unitId, const AdRequest& request, const Object& owner,
                     LoadDone done);

    InterstitialAd(std::string unitId, AdService::Guards owner)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId), std::move(owner)) {}
};

}  // namespace engine
