#include "engine/ads/AppOpenAd.h"

namespace engine {

// Only landscape is drawn; the orientation is accepted for the network's sake.
void AppOpenAd::Load(const std::string& unitId, ScreenOrientation /*orientation*/,
                     const AdRequest& /*request*/, const Object& owner, LoadDone done) {
    Request(
        unitId, owner,
        [unitId](AdService::Guards guards) {
            return std::make_shared<AppOpenAd>(unitId, std::move(guards));
        },
        [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            done(std::static_pointer_cast<AppOpenAd>(ad), std::move(error));
        });
}

}  // namespace engine
