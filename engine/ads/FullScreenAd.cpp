/*
 * Carries a unit-based ad from request to closing, with each outcome reported through
 * AdService::Deliver rather than from inside the call. Request decides the answer up front and
 * builds the ad only when the delivered call finds it filled. Show then uses the ad up, opens the
 * overlay and queues the events through Raise, which chooses whether a queued event keeps the ad
 * alive.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdErrors.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/system/Network.h"

namespace engine {

void FullScreenAd::Request(
    const std::string& unitId, const Object& owner,
    std::function<std::shared_ptr<FullScreenAd>(AdService::Guards)> make,
    std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
    AdService* service = AdService::TryGet();
    if (!service) {
        Log::Warning("Ads: no ad service is running; nothing is loaded");
        return;
    }
    AdService::Guards guards{owner.aliveToken()};
    const bool online = Network::IsReachable();
    const bool filled = online && service->DrawFill();
    const AdService::LoadAnswer answer = service->loadAnswer();
    // The guards are copied because the call needs them again: make passes them to the new ad,
    // which ties its later events to the same owner.
    service->Deliver(answer.delay, guards,
                     [guards, online, filled, timedOut = answer.timedOut, unitId,
                      make = std::move(make), done = std::move(done)] {
                         if (!online || !filled || timedOut) {
                             const AdError error = !online    ? ads::NoNetwork()
                                                   : timedOut ? ads::TimedOut()
                                                              : ads::NoFill();
                             Log::Info("Ads: no ad for unit " + unitId + ": " + error.message);
                             done(nullptr, error);
                             return;
                         }
                         done(make(guards), std::nullopt);
                     });
}

// With hold, the queued call owns the ad, so the event arrives even if the game lets go of it
// first. Without it, the ad becomes one more guard and a dropped ad gets no event. The owner's
// guard applies either way.
void FullScreenAd::Raise(std::function<void(FullScreenAd&)> raise, bool hold) {
    AdService* service = AdService::TryGet();
    if (!service) return;
    AdService::Guards guards = owner_;
    if (hold) {
        service->Deliver(0.0, std::move(guards),
                         [self = shared_from_this(), raise = std::move(raise)] { raise(*self); });
    } else {
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        guards.push_back(weak);
        service->Deliver(0.0, std::move(guards), [weak, raise = std::move(raise)] {
            if (auto self = weak.lock()) raise(*self);
        });
    }
}

void FullScreenAd::Show() {
    AdService* service = AdService::TryGet();
    if (!service) return;
    auto failed = [this](AdError error) {
        Raise([error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(error); }, false);
    };
    if (destroyed_) return failed(ads::NotReady());
    if (shown_) return failed(ads::AlreadyShown());
    AdOverlay& overlay = service->overlay();
    // Tested before shown_ is set, so a busy overlay costs nothing: CanShowAd stays true and Show
    // can be tried again. A failed draw below comes after it, so that ad is spent and the next
    // Show reports AlreadyShown.
    if (overlay.showing()) return failed(ads::AnotherOnScreen());
    shown_ = true;
    if (service->DrawShowFailure()) return failed(ads::ShowFailed());

    AdOverlay::Show show;
    show.format = format_;
    show.test = UnitAdNetwork::IsTestUnit(unitId_);
    show.pick = service->DrawIndex(overlay.creativeChoices());
    const AdValue value{service->DrawValueMicros(), "USD"};
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    show.onClicked = [weak] {
        if (auto ad = weak.lock()) ad->Raise([](FullScreenAd& a) { a.OnAdClicked.Raise(); }, true);
    };
    // The overlay holds the ad until its closing has been handed to the main loop.
    show.onClosed = [self = shared_from_this()](bool) {
        self->Raise([](FullScreenAd& a) { a.OnAdFullScreenContentClosed.Raise(); }, true);
    };
    overlay.Open(std::move(show));
    // All three have zero delay and keep the order they are asked for in: opened, impression,
    // paid.
    Raise([](FullScreenAd& a) { a.OnAdFullScreenContentOpened.Raise(); }, true);
    Raise([](FullScreenAd& a) { a.OnAdImpressionRecorded.Raise(); }, true);
    Raise([value](FullScreenAd& a) { a.OnAdPaid.Raise(value); }, true);
}

std::string FullScreenAd::ResponseInfo() const {
    return "{ network: simulated, unit: " + unitId_ +
           (UnitAdNetwork::IsTestUnit(unitId_) ? ", test ad" : "") + " }";
}

}  // namespace engine
