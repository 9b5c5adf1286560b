/*
 * Turns a banner load into a strip on the ad overlay and takes it off again. LoadAd settles the
 * outcome when asked but reports it later through AdService::Deliver, and the strip is added only
 * in that delivered call. The overlay's id in strip_ links the two halves: non-zero means a strip
 * is up, and Destroy hands it back.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdErrors.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/system/Network.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize /*size*/,
                                               AdPosition /*position*/, const Object& owner) {
    return std::make_shared<BannerView>(unitId, AdService::Guards{owner.aliveToken()});
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    AdService* service = AdService::TryGet();
    if (!service || destroyed_) return;
    const bool online = Network::IsReachable();
    const bool filled = online && service->DrawFill();
    const int pick = service->DrawIndex(service->overlay().creativeChoices());
    std::weak_ptr<BannerView> weak = weak_from_this();
    // The view is a guard beside its owner and is captured weakly, so a waiting load neither keeps
    // a dropped view alive nor runs for it.
    AdService::Guards guards = owner_;
    guards.push_back(weak);
    const AdService::LoadAnswer answer = service->loadAnswer();
    service->Deliver(
        answer.delay, std::move(guards), [weak, online, filled, pick, timedOut = answer.timedOut] {
            auto self = weak.lock();
            // Destroy can leave the object alive, so the guard alone would not stop a destroyed
            // view from gaining a strip.
            if (!self || self->destroyed_) return;
            if (!online || !filled || timedOut) {
                const AdError error = !online    ? ads::NoNetwork()
                                      : timedOut ? ads::TimedOut()
                                                 : ads::NoFill();
                Log::Info("Ads: no banner for unit " + self->unitId_ + ": " + error.message);
                self->OnBannerAdLoadFailed.Raise(error);
                return;
            }
            AdService* s = AdService::TryGet();
            if (!s) return;
            // A repeated load keeps the strip already up; its pick goes unused.
            if (self->strip_ == 0)
                self->strip_ =
                    s->overlay().AddBanner(UnitAdNetwork::IsTestUnit(self->unitId_), pick);
            self->OnBannerAdLoaded.Raise();
        });
}

void BannerView::Destroy() {
    destroyed_ = true;
    // The destructor comes here too, so a second pass must do nothing.
    if (strip_ == 0) return;
    if (AdService* service = AdService::TryGet()) service->overlay().RemoveBanner(strip_);
    strip_ = 0;
}

}  // namespace engine
