/*
 * Takes one rewarded ad from load to show, reward and close, passing events through
 * AdService::Deliver with the owner's guards attached. A successful load sets loaded_, and Show
 * spends it and gives the overlay two callbacks that report back through Raise. While loading or
 * refused the ad is referenced only weakly; once on screen it is held strongly.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdErrors.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/system/Network.h"

namespace engine {

std::shared_ptr<RewardedAd> RewardedAd::Create(const std::string& unitId, const Object& owner) {
    return std::make_shared<RewardedAd>(unitId, AdService::Guards{owner.aliveToken()});
}

// With `hold` the queued closure owns the ad, so the event still arrives after the game drops its
// last reference; without it the ad becomes one more guard. With no service running the event is
// dropped silently. The ad must be owned by a shared_ptr, or shared_from_this throws.
void RewardedAd::Raise(std::function<void(RewardedAd&)> raise, bool hold) {
    AdService* service = AdService::TryGet();
    if (!service) return;
    AdService::Guards guards = owner_;
    if (hold) {
        service->Deliver(0.0, std::move(guards),
                         [self = shared_from_this(), raise = std::move(raise)] { raise(*self); });
        return;
    }
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    guards.push_back(weak);
    service->Deliver(0.0, std::move(guards), [weak, raise = std::move(raise)] {
        // The locked pointer keeps the ad alive while handlers run, even if one of them drops the
        // last reference.
        if (auto self = weak.lock()) raise(*self);
    });
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    AdService* service = AdService::TryGet();
    if (!service) {
        Log::Warning("Ads: no ad service is running; nothing is loaded");
        return;
    }
    // Both answers are settled at request time, not when the delay ends. Offline, the short
    // circuit skips DrawFill.
    const bool online = Network::IsReachable();
    const bool filled = online && service->DrawFill();
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    AdService::Guards guards = owner_;
    guards.push_back(weak);
    // A dropped ad (a new one replaced it) is never told how its load went.
    const AdService::LoadAnswer answer = service->loadAnswer();
    service->Deliver(
        answer.delay, std::move(guards), [weak, online, filled, timedOut = answer.timedOut] {
            auto self = weak.lock();
            if (!self) return;
            if (online && filled && !timedOut) {
                // Set before the event, so a handler can call Show at once.
                self->loaded_ = true;
                self->OnAdLoaded.Raise();
                return;
            }
            // Being offline outranks a timeout, and a timeout outranks no fill: an online, filled
            // request that timed out reports TimedOut and stays unloaded.
            const AdError error = !online    ? ads::NoNetwork()
                                  : timedOut ? ads::TimedOut()
                                             : ads::NoFill();
            Log::Info("Ads: no rewarded ad for unit " + self->unitId_ + ": " + error.message);
            self->OnAdFailedToLoad.Raise(error);
        });
}

void RewardedAd::Show() {
    AdService* service = AdService::TryGet();
    if (!service) return;
    auto failed = [this](AdError error) {
        Raise([error](RewardedAd& ad) { ad.OnAdFailedToShow.Raise(error); }, false);
    };
    if (!loaded_) return failed(ads::NotReady());
    AdOverlay& overlay = service->overlay();
    if (overlay.showing()) return failed(ads::AnotherOnScreen());
    // The load is spent before the failure draw, so a failed show needs a new LoadAd, while the
    // refusal for another ad on screen leaves this one loaded.
    loaded_ = false;
    if (service->DrawShowFailure()) return failed(ads::ShowFailed());

    AdOverlay::Show show;
    show.format = AdFormat::Rewarded;
    show.test = UnitAdNetwork::IsTestUnit(unitId_);
    show.pick = service->DrawIndex(overlay.creativeChoices());
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    // Weak is enough here because onClosed, stored in the same Show, holds the ad.
    show.onWatched = [weak] {
        if (auto ad = weak.lock())
            ad->Raise([](RewardedAd& a) { a.OnUserEarnedReward.Raise(AdReward{}); }, true);
    };
    show.onClosed = [self = shared_from_this()](bool) {
        self->Raise([](RewardedAd& a) { a.OnAdClosed.Raise(); }, true);
    };
    overlay.Open(std::move(show));
    Raise([](RewardedAd& a) { a.OnAdOpening.Raise(); }, true);
}

}  // namespace engine
