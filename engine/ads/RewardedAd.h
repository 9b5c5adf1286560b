#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {

class Object;

// The unit-based network's rewarded video: made for a unit and an owner, then loaded; shown
// once per load. It pays (OnUserEarnedReward) only when watched to the end; closed early it
// pays nothing. Events are raised on the main loop while the ad object and its owner both live,
// so an ad that was replaced, or whose owner's scene is gone, never calls back; one on screen
// is held by the overlay until its closing has been reported.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> Create(const std::string& unitId, const Object& owner);
    RewardedAd(std::string unitId, AdService::Guards owner)
        : unitId_(std::move(unitId)), owner_(std::move(owner)) {}
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    Event<> OnAdLoaded;
    Event<AdError> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<AdError> OnAdFailedToShow;
    Event<AdReward> OnUserEarnedReward;
    Event<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded ad, or raises OnAdFailedToShow.
    void Show();
    const std::string& adUnitId() const { return unitId_; }

private:
    void Raise(std::function<void(RewardedAd&)> raise, bool hold);

    std::string unitId_;
    AdService::Guards owner_;
    bool loaded_ = false;
};

}  // namespace engine
