#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {

class Object;

// The unit-based network's banner: a strip across the screen, made for a unit, a size and a
// position, shown once its load succeeds and gone when it is destroyed (or dropped). Banners
// outlive scene changes, like the facade that makes them.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // The adaptive size anchored to the screen edge, at the full width for the orientation.
    struct AdSize {
        bool fullWidth = true;
        static AdSize FullWidthAdaptive() { return {}; }
    };
    enum class AdPosition { Top };

    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size,
                                              AdPosition position, const Object& owner);
    BannerView(std::string unitId, AdService::Guards owner)
        : unitId_(std::move(unitId)), owner_(std::move(owner)) {}
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;

    void LoadAd(const AdRequest& request);
    // Takes the strip off the screen; the view can no longer load.
    void Destroy();
    bool destroyed() const { return destroyed_; }
    bool visible() const { return strip_ != 0; }
    const std::string& adUnitId() const { return unitId_; }

private:
    std::string unitId_;
    AdService::Guards owner_;
    int strip_ = 0;  // the overlay's banner id while shown
    bool destroyed_ = false;
};

}  // namespace engine
