/*
 * Starts the simulated unit network by setting a flag on the ad service after the latency; with no
 * service running, nothing starts and initialized() is false.
 */
#include "engine/ads/UnitAdNetwork.h"

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

bool UnitAdNetwork::IsTestUnit(std::string_view unitId) {
    // Only the prefix counts: "za-test-unit/banner-0001" matches, and so does any other identifier
    // beginning with "za-test-".
    return unitId.starts_with("za-test-");
}

void UnitAdNetwork::Initialize(const Object& owner, std::function<void()> onComplete) {
    AdService* service = AdService::TryGet();
    if (!service) {
        Log::Warning("Ads: no ad service is running; the unit network stays off");
        return;
    }
    service->Deliver(service->options().latency, {owner.aliveToken()},
                     [onComplete = std::move(onComplete)] {
                         // Set first, so onComplete already sees initialized() return true.
                         if (AdService* s = AdService::TryGet()) s->unitNetworkInitialised = true;
                         if (onComplete) onComplete();
                     });
}

bool UnitAdNetwork::initialized() {
    const AdService* service = AdService::TryGet();
    return service && service->unitNetworkInitialised;
}

}  // namespace engine
