/*
 * Runs the placement network on state kept in AdService: Initialize marks it ready, Load adds a
 * placement to the loaded list, and Show takes it off again and opens the overlay. Outcomes reach
 * the listeners through AdService::Deliver, guarded by the listener's token. The delivered calls
 * look the service and its state up again instead of holding references from the time of the
 * request.
 */
#include "engine/ads/PlacementAdNetwork.h"

#include <algorithm>
#include <memory>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/PlacementInitListener.h"
#include "engine/ads/PlacementLoadListener.h"
#include "engine/ads/PlacementShowListener.h"
#include "engine/core/Log.h"
#include "engine/system/Network.h"

namespace engine {
namespace {

// The listener, as long as it lives; calls on a dead one are dropped by the guard.
template <class L>
AdService::Guards GuardOf(L* listener) {
    // No listener means no guards, so the call still runs and can update the network's state; that
    // is why the delivered calls test the listener for null.
    if (!listener) return {};
    return {listener->listenerToken()};
}

// The match is case-sensitive and works anywhere in the identifier: "Main_Rewarded" is rewarded,
// "main_rewarded" is an interstitial.
bool IsRewardedPlacement(const std::string& placementId) {
    return placementId.find("Rewarded") != std::string::npos;
}

}  // namespace

void PlacementAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                    PlacementInitListener* listener) {
    AdService* service = AdService::TryGet();
    if (!service) {
        Log::Warning("Ads: no ad service is running; the placement network stays off");
        return;
    }
    auto& state = service->placements();
    const bool online = Network::IsReachable();
    const bool valid = !gameId.empty();
    if (online && valid) state.initialising = true;
    // Uses the plain latency, without the load time-out: at a latency of 45 seconds this answer
    // comes after 45, while a load is given up after 30.
    service->Deliver(
        service->options().latency, GuardOf(listener), [listener, online, valid, testMode] {
            AdService* s = AdService::TryGet();
            if (!s) return;
            auto& st = s->placements();
            if (!valid || !online) {
                // An empty identifier takes precedence, so when the network is offline as well the
                // listener gets InvalidArgument.
                if (listener)
                    listener->OnInitializationFailed(
                        valid ? PlacementError::InternalError : PlacementError::InvalidArgument,
                        valid ? "No network connection." : "The game identifier is empty.");
                return;
            }
            st.initialising = false;
            st.initialised = true;
            st.testMode = testMode;
            if (listener) listener->OnInitializationComplete();
        });
}

bool PlacementAdNetwork::isInitialized() {
    AdService* service = AdService::TryGet();
    return service && service->placements().initialised;
}

bool PlacementAdNetwork::testMode() {
    AdService* service = AdService::TryGet();
    return service && service->placements().testMode;
}

void PlacementAdNetwork::Load(const std::string& placementId, PlacementLoadListener* listener) {
    AdService* service = AdService::TryGet();
    if (!service) return;
    const bool online = Network::IsReachable();
    const bool filled = online && service->DrawFill();
    const AdService::LoadAnswer answer = service->loadAnswer();
    service->Deliver(
        answer.delay, GuardOf(listener),
        [placementId, listener, online, filled, timedOut = answer.timedOut] {
            AdService* s = AdService::TryGet();
            if (!s) return;
            auto& st = s->placements();
            auto fail = [&](PlacementError e, const char* message) {
                if (listener) listener->OnPlacementFailedToLoad(placementId, e, message);
            };
            // Initialisation is checked when the answer arrives, not when the load is asked for. A
            // Load made right after Initialize can therefore succeed: with a latency of 0.5
            // seconds both wait equally long and the initialisation, asked for first, runs first.
            if (!st.initialised)
                return fail(PlacementError::NotInitialized, "The network is not initialised.");
            // Must come before the fill test, because filled is also false when offline and the
            // failure would be reported as NoFill.
            if (!online) return fail(PlacementError::NoConnection, "No network connection.");
            if (timedOut) return fail(PlacementError::InternalError, "The request timed out.");
            if (!filled) return fail(PlacementError::NoFill, "No ad to show.");
            // Each placement is listed at most once, so two loads of it before a show still allow
            // only one show.
            if (std::find(st.loaded.begin(), st.loaded.end(), placementId) == st.loaded.end())
                st.loaded.push_back(placementId);
            if (listener) listener->OnPlacementLoaded(placementId);
        });
}

void PlacementAdNetwork::Show(const std::string& placementId, PlacementShowListener* listener) {
    AdService* service = AdService::TryGet();
    if (!service) return;
    auto& st = service->placements();
    const AdService::Guards guards = GuardOf(listener);
    auto fail = [&](PlacementError e, std::string message) {
        // Captures copies, since this call runs after Show has returned and its locals are gone.
        service->Deliver(0.0, guards, [placementId, listener, e, message] {
            if (listener) listener->OnPlacementShowFailure(placementId, e, message);
        });
    };
    auto loaded = std::find(st.loaded.begin(), st.loaded.end(), placementId);
    if (loaded == st.loaded.end())
        return fail(PlacementError::NotReady, "Placement " + placementId + " is not ready.");
    AdOverlay& overlay = service->overlay();
    if (overlay.showing())
        return fail(PlacementError::AlreadyShowing, "Another ad is already on screen.");
    // The place of this step decides what a failure costs. A busy overlay has already returned
    // above, leaving the placement ready for another try, while a failed draw below has used up
    // the load and needs a new one.
    st.loaded.erase(loaded);  // one show per load
    if (service->DrawShowFailure())
        return fail(PlacementError::InternalError, "The ad failed to show.");

    AdOverlay::Show show;
    show.format = IsRewardedPlacement(placementId) ? AdFormat::PlacementRewarded
                                                   : AdFormat::PlacementInterstitial;
    show.test = st.testMode;
    show.pick = service->DrawIndex(overlay.creativeChoices());
    // The overlay's callbacks do not call the listener themselves but queue another delivery, so
    // its guard is checked when the click or the closing is reported, however long the ad stayed
    // up.
    show.onClicked = [placementId, listener, guards] {
        if (AdService* s = AdService::TryGet())
            s->Deliver(0.0, guards, [placementId, listener] {
                if (listener) listener->OnPlacementShowClick(placementId);
            });
    };
    // The overlay's flag alone decides the result: true gives Completed, false gives Skipped, for
    // interstitials as well as rewarded placements.
    show.onClosed = [placementId, listener, guards](bool watched) {
        const ShowCompletionState state =
            watched ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        if (AdService* s = AdService::TryGet())
            s->Deliver(0.0, guards, [placementId, listener, state] {
                if (listener) listener->OnPlacementShowComplete(placementId, state);
            });
    };
    overlay.Open(std::move(show));
    service->Deliver(0.0, guards, [placementId, listener] {
        if (listener) listener->OnPlacementShowStart(placementId);
    });
}

}  // namespace engine
