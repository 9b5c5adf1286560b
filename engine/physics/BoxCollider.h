#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box, `size` being its full extents in the object's local space (scaled by the object).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size_, Vec3 center_ = Vec3{0.f}) : size(size_) { center = center_; }

    Vec3 size{1.f};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
