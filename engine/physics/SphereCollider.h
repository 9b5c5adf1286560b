#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, Vec3 center_ = Vec3{0.f}) : radius(radius_) {
        center = center_;
    }

    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
