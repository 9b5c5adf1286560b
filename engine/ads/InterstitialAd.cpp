/*
 * Loads through the base class's Request, supplying a factory for the derived type and adapting
 * the callback; the downcast holds because that factory makes only InterstitialAd objects, and
 * null stays null.
 */
#include "engine/ads/InterstitialAd.h"

namespace engine {

void InterstitialAd::Load(const std::string& unitId, const AdRequest& /*request*/,
                          const Object& owner, LoadDone done) {
    Request(
        unitId, owner,
        [unitId](AdService::Guards guards) {
            return std::make_shared<InterstitialAd>(unitId, std::move(guards));
        },
        [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            done(std::static_pointer_cast<InterstitialAd>(ad), std::move(error));
        });
}

}  // namespace engine
