#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One segment of the debug view (colliders, triggers, the navigation mesh), in world space.
// The physics world and the navigation mesh fill vectors of these; the renderer draws them.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Vec3 color;  // linear RGB, 0..1
};

using DebugLines = std::vector<DebugLine>;

}  // namespace engine
