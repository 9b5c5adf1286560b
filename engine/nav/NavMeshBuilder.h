#pragma once

#include <vector>

#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// Turns a level's walkable ground and obstacles into the data of one Detour navigation mesh
// tile, with Recast: rasterise, filter what the agents cannot stand on, erode by their radius,
// then regions, contours and polygons. Knows nothing of crowds or scenes.
class NavMeshBuilder {
public:
    // Checks the input, then builds. On bad input or a failed step: one error line, false, and
    // `data` untouched.
    static bool Build(const NavMeshBuildInput& input, std::vector<unsigned char>& data);
};

}  // namespace engine
