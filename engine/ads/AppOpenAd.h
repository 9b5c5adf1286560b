#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

// The unit-based network's app-open ad: a full-screen ad shown as the app comes to the front.
class AppOpenAd : public FullScreenAd {
public:
    using LoadDone = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    // Loads one for `owner`; `done` gets the ad, or no ad and the error. Not called if `owner`
    // is gone by then.
    static void Load(const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request, const Object& owner, LoadDone done);

    AppOpenAd(std::string unitId, AdService::Guards owner)
        : FullScreenAd(AdFormat::AppOpen, std::move(unitId), std::move(owner)) {}
};

}  // namespace engine
