#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {

class Object;

// A loaded full-screen ad of the unit-based network (the base of InterstitialAd and
// AppOpenAd). One show per ad. Its events are raised on the main loop while the ad object and
// the owner it was loaded for both live; an ad on screen is kept alive by the overlay until
// its closing has been reported, even if the game dropped or destroyed it meanwhile.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

    // True while the ad is loaded, not yet shown and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    // Puts the ad on screen (opened, impression, paid follow), or raises the failed event.
    void Show();
    // Releases the ad: it can no longer be shown. One on screen stays until it is closed.
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    // The response information's text, for logs.
    std::string ResponseInfo() const;
    const std::string& adUnitId() const { return unitId_; }

protected:
    FullScreenAd(AdFormat format, std::string unitId, AdService::Guards owner)
        : format_(format), unitId_(std::move(unitId)), owner_(std::move(owner)) {}

    // Asks the network for an ad; `make` builds the ad object when one is filled.
    static void Request(
        const std::string& unitId, const Object& owner,
        std::function<std::shared_ptr<FullScreenAd>(AdService::Guards)> make,
        std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);

private:
    // Raises `raise` on the main loop, holding the ad alive until then when `hold` is set.
    void Raise(std::function<void(FullScreenAd&)> raise, bool hold);

    AdFormat format_;
    std::string unitId_;
    AdService::Guards owner_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
