/*
 * Abstract callbacks for the outcome of one load: PlacementAdNetwork::Load calls one of the pair
 * from its delayed delivery while the listener lives.
 */
#pragma once

#include <string>

#include "engine/ads/AdListener.h"
#include "engine/ads/PlacementError.h"

namespace engine {

// Told how a placement load ended.
class PlacementLoadListener : public virtual AdListener {
public:
    virtual void OnPlacementLoaded(const std::string& placementId) = 0;
    virtual void OnPlacementFailedToLoad(const std::string& placementId, PlacementError error,
                                         const std::string& message) = 0;
};

}  // namespace engine
