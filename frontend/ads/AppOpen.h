#pragma once

#include <memory>
#include <string>

#include "engine/ads/AppStateNotifier.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AppOpenAd;
}

// The app-open ad of the unit-based network: shown 6 s after its scene starts and again each
// time the app comes back to the foreground. It keeps one ad loaded ahead and loads the next
// the moment one opens. Independent of the facade: it starts the network itself, with its own
// ad unit (the facade's test switch does not apply). Lives with its scene.
class AppOpen : public engine::Component {
public:
    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    std::string _adUnitId = engine::UnitAdNetwork::kTestAppOpenUnit;

    void Start() override;
    void OnDestroy() override;

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(engine::AppState state);

private:
    engine::Routine ShowAfter(float seconds);
    engine::AppStateNotifier::Id subscription_ = 0;
};
