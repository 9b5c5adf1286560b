#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a level hands to NavMesh::Build: the walkable ground (triangles and/or boxes whose top
// faces are walked on) and the obstacles standing on it, with the agents' size. Defaults suit
// the game's fighters; a level states only what differs.
struct NavMeshBuildInput {
    struct Box {
        Vec3 center{0.f};
        Vec3 size{1.f};          // full extents
        float yawDegrees = 0.f;  // turn about the vertical axis
    };

    std::vector<Vec3> groundVertices;
    std::vector<int> groundIndices;  // three per triangle, counter-clockwise seen from above
    std::vector<Box> groundBoxes;
    std::vector<Box> obstacles;  // never walkable, also on top; the mesh keeps agentRadius away
    // Patches of the walkable ground that are an area of their own: polygons never cross their
    // edges, so NavMesh::SetAreaEnabled can switch one patch off (a floor plate that drops
    // away) and back on without a rebuild. At most kMaxAreas; the obstacles still win.
    std::vector<Box> areas;
    static constexpr int kMaxAreas = 62;

    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.f;        // 0: agentRadius / 2.5
    float cellHeight = 0.2f;
};

}  // namespace engine
