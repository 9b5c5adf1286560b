/*
 * Bullet wants half extents, never negative: size 2 under scale -3 gives 6 * 0.5 = 3.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    const Vec3 half = glm::abs(size * scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
