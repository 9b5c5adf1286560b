#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static triangle geometry (an arena's floor and walls), in the object's local space. Never
// part of a Rigidbody: on a body's object it is ignored with a warning. Triangles with an index
// out of range are rejected with an error and the collider stays out of the world.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices_, std::vector<int> indices_)
        : vertices(std::move(vertices_)), indices(std::move(indices_)) {}

    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    bool staticOnly() const override { return true; }
};

}  // namespace engine
