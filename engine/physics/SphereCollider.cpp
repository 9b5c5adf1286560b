/*
 * Builds a sphere from the largest absolute scale axis: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
