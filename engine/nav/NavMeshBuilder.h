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

    // Polygon flags: walkable, or switched off (NavMesh::SetAreaEnabled). Queries include the
    // first and exclude the second.
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kOffFlag = 2;
    // The area of the plain walkable ground; the marked areas are 1 + their index.
    static constexpr unsigned char kGroundArea = 63;
};

}  // namespace engine
