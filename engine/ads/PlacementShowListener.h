#pragma once

#include <string>

#include "engine/ads/AdListener.h"
#include "engine/ads/PlacementError.h"

namespace engine {

// Told how a placement show goes: it fails, or it starts, may be clicked and completes.
class PlacementShowListener : public virtual AdListener {
public:
    virtual void OnPlacementShowFailure(const std::string& placementId, PlacementError error,
                                        const std::string& message) = 0;
    virtual void OnPlacementShowStart(const std::string& placementId) = 0;
    virtual void OnPlacementShowClick(const std::string& placementId) = 0;
    virtual void OnPlacementShowComplete(const std::string& placementId,
                                         ShowCompletionState state) = 0;
};

}  // namespace engine
