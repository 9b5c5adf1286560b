#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule along the object's local Y axis: `height` is the full length end to end
// (at least 2 x radius), the usual shape for a character.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius_, float height_, Vec3 center_ = Vec3{0.f})
        : radius(radius_), height(height_) {
        center = center_;
    }

    float radius = 0.5f;
    float height = 2.f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
