#pragma once

#include <string>

namespace engine {

class PlacementInitListener;
class PlacementLoadListener;
class PlacementShowListener;

// The placement-based ad network: one game identifier, ads asked for by placement identifier.
// A placement whose identifier contains "Rewarded" plays as a rewarded video (completed only
// when watched to the end); any other as an interstitial. Simulated by AdService: listeners are
// called on the main loop after the configured latency, and never once destroyed.
class PlacementAdNetwork {
public:
    static bool IsSupported() { return true; }
    static void Initialize(const std::string& gameId, bool testMode,
                           PlacementInitListener* listener);
    static bool isInitialized();
    static bool testMode();
    static void Load(const std::string& placementId, PlacementLoadListener* listener);
    static void Show(const std::string& placementId, PlacementShowListener* listener);
};

}  // namespace engine
