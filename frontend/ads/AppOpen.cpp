/*
 * Keeps an app open ad loaded and tries to show it on two occasions: a few seconds after start,
 * and shortly after the app returns to the foreground. Both end in ShowAppOpenAd, which asks
 * MayShow first and then the ad held in `appOpenAd`. Boxes registered with HoldBackWhileShown
 * block a show while they are active. AdPacing is told when an ad closes, which quiets
 * interstitials, but its caps are not consulted here.
 */
#include "frontend/ads/AppOpen.h"

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "frontend/ads/AdPacing.h"

using engine::Log;

void AppOpen::Start() {
    // The callback captures `this`, so OnDestroy has to unsubscribe before the object goes.
    subscription_ =
        engine::AppStateNotifier::Subscribe([this](engine::AppState s) { OnAppStateChanged(s); });
    // Loading waits for initialisation to finish. If no ad has arrived when the start delay ends,
    // ShowAppOpenAd requests one and shows nothing.
    engine::UnitAdNetwork::Initialize(*this, [this] { LoadAppOpenAd(); });
    Log::Warning("AppOpen add");
    if (_showAtStart) {
        _showAtStart = false;
        StartRoutine(ShowAtStart(6.f));
    }
}

bool AppOpen::HeldBackNow() {
    for (const engine::Ref<engine::GameObject>& box : heldBackBy_)
        if (box && box->activeInHierarchy()) return true;
    return false;
}

engine::Routine AppOpen::ShowAtStart(float seconds) {
    // A player who was asked for a first name meanwhile has just started the game for the
    // first time and is about to play: an ad now would only stand in the way.
    bool asked = false;
    // Polls every frame instead of waiting once, to catch a box that opens and closes meanwhile:
    // one open from second 2 to second 4 of 6 leaves `asked` true, though a check at the end alone
    // would miss it.
    for (const double end = engine::Time::time() + seconds; engine::Time::time() < end;) {
        asked = asked || HeldBackNow();
        co_await engine::NextFrame();
    }
    // Checks once more because a box may have opened since the loop's last look.
    if (asked || HeldBackNow()) {
        Log::Info("App open ad skipped at start: the first name was asked for.");
        co_return;
    }
    ShowAppOpenAd();
}

void AppOpen::OnDestroy() {
    if (subscription_) engine::AppStateNotifier::Unsubscribe(subscription_);
    subscription_ = 0;
}

// Unlike ShowAtStart, only the moment after the wait matters: a box closed by then does not stop
// the ad.
engine::Routine AppOpen::ShowAfter(float seconds) {
    co_await engine::Wait(seconds);
    ShowAppOpenAd();
}

void AppOpen::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.");
    const engine::AdRequest request;
    engine::AppOpenAd::Load(
        _adUnitId, engine::ScreenOrientation::LandscapeLeft, request, *this,
        [this](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
            // A failed load is not repeated here; the next show attempt that finds no ad ready
            // starts another.
            if (!ad || error) {
                Log::Error("app open ad failed to load an ad with error : " +
                           (error ? error->GetMessage() : std::string("no ad")));
                return;
            }
            Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
            appOpenAd = ad;
            ad->OnAdPaid.Add([](engine::AdValue v) {
                Log::Info("App open ad paid " + std::to_string(v.valueMicros) + " " +
                          v.currencyCode + ".");
            });
            ad->OnAdImpressionRecorded.Add(
                [] { Log::Info("App open ad recorded an impression."); });
            ad->OnAdClicked.Add([] { Log::Info("App open ad was clicked."); });
            // Opening, closing and failing each start a new load, which first drops whatever ad is
            // held.
            ad->OnAdFullScreenContentOpened.Add([this] {
                Log::Info("App open ad full screen content opened.");
                LoadAppOpenAd();
            });
            ad->OnAdFullScreenContentClosed.Add([this] {
                Log::Info("App open ad full screen content closed.");
                AdPacing::Get().FullScreenAdClosed(engine::Time::unscaledTime());
                LoadAppOpenAd();
            });
            ad->OnAdFullScreenContentFailed.Add([this](engine::AdError e) {
                Log::Error("App open ad failed to open full screen content with error : " +
                           e.GetMessage());
                LoadAppOpenAd();
            });
        });
}

void AppOpen::OnAppStateChanged(engine::AppState state) {
    Log::Info(std::string("App State changed to : ") + engine::AppStateName(state));
    if (state == engine::AppState::Foreground) StartRoutine(ShowAfter(0.2f));
}

bool AppOpen::MayShow() {
    if (engine::AdService* service = engine::AdService::TryGet()) {
        const double last = service->overlay().lastOpenedAt(engine::AdFormat::AppOpen);
        // A negative time means none has opened yet. The comparison is strict: with a gap of 30
        // and an opening at 100, a try at 129 is refused and one at 130 passes. Without an ad
        // service the gap is not checked.
        if (last >= 0.0 && engine::Time::unscaledTime() - last < kMinSecondsBetweenShows)
            return false;
    }
    // A player typing a first name is not to be interrupted.
    return !HeldBackNow();
}

void AppOpen::HoldBackWhileShown(const engine::Ref<engine::GameObject>& box) {
    // Clears out boxes that no longer exist, so the list does not grow as new ones register.
    // Registering a box twice does no harm, since one active entry is enough to hold the ad back.
    std::erase_if(heldBackBy_, [](const engine::Ref<engine::GameObject>& b) { return !b; });
    if (box) heldBackBy_.push_back(box);
}

void AppOpen::ShowAppOpenAd() {
    // Asked before the ad is touched, so a held-back show keeps the loaded ad for a later try.
    if (!MayShow()) {
        Log::Info("App open ad held back: shown lately, or the name box is open.");
        return;
    }
    if (appOpenAd && appOpenAd->CanShowAd()) {
        Log::Info("Showing app open ad.");
        appOpenAd->Show();
    } else {
        LoadAppOpenAd();
        Log::Error("App open ad is not ready yet.");
    }
}
