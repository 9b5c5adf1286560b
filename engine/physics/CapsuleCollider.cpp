#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    const float r = std::abs(radius) * std::max(s.x, s.z);
    const float h = std::abs(height) * s.y;
    // Bullet's height is the cylinder between the two caps.
    return std::make_unique<btCapsuleShape>(r, std::max(0.f, h - 2.f * r));
}

}  // namespace engine
