#pragma once

#include <string>

#include "engine/ads/AdListener.h"
#include "engine/ads/PlacementError.h"

namespace engine {

// Told how the placement network's initialisation ended.
class PlacementInitListener : public virtual AdListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(PlacementError error, const std::string& message) = 0;
};

}  // namespace engine
