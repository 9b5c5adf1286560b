#pragma once

#include "engine/core/Math.h"

namespace engine {

// The answer of NavMesh::SamplePosition.
struct NavMeshHit {
    Vec3 position{0.f};  // the nearest point on the mesh
    float distance = 0.f;
    bool hit = false;
};

}  // namespace engine
