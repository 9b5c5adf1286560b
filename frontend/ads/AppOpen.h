#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AppStateNotifier.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class AppOpenAd;
}  // namespace engine

// The app-open ad of the unit-based network: shown 6 s after the game starts (the first load
// of its scene in the run; not on a start that asks for the first name) and again each time the app
// comes back to the foreground (a real return, not an alt-tab), never merely because its scene was
// loaded again, never twice within kMinSecondsBetweenShows and never over the open name box. It
// keeps one ad loaded ahead and loads the next the moment one opens. Independent of the facade: it
// starts the network itself, with its own ad unit (the facade's test switch does not apply). Lives
// with its scene.
class AppOpen : public engine::Component {
public:
    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    std::string _adUnitId = engine::UnitAdNetwork::kTestAppOpenUnit;
    // Whether the start-of-run show is still due; the first copy to start takes it.
    static inline bool _showAtStart = true;

    void Start() override;
    void OnDestroy() override;

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(engine::AppState state);
    // Not shown lately (on the real-time clock, across scenes) and no name being typed.
    static bool MayShow();
    // A box the ad never covers while it is shown (the name box); held until it is destroyed.
    static void HoldBackWhileShown(const engine::Ref<engine::GameObject>& box);

    static constexpr double kMinSecondsBetweenShows = 180.0;

private:
    static bool HeldBackNow();
    engine::Routine ShowAfter(float seconds);
    // The start-of-run show, dropped if a held-back box came up while it waited.
    engine::Routine ShowAtStart(float seconds);
    engine::AppStateNotifier::Id subscription_ = 0;
    static inline std::vector<engine::Ref<engine::GameObject>> heldBackBy_;
};
