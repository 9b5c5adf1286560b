#pragma once

#include <memory>

#include "content/LowPolyKit.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace content {

// The building blocks of the pickups' and effects' low-poly looks, from the low-poly kit: shared
// materials (so equal parts draw in one batch) and posed mesh parts.
class PickupLook {
public:
    using Shape = LowPolyKit::Shape;

    // sRGB colour; `glow` adds that fraction of the colour as light of its own.
    static std::shared_ptr<engine::Material> Mat(engine::Vec3 rgb, float glow = 0.f,
                                                 float shininess = 0.3f, float alpha = 1.f);
    static std::shared_ptr<const engine::Mesh> MeshOf(Shape shape);

    // A visible part under `parent` at a local pose (Euler degrees).
    static engine::GameObject& Part(engine::Transform& parent, Shape shape, engine::Vec3 position,
                                    engine::Vec3 scale, std::shared_ptr<engine::Material> material,
                                    engine::Vec3 eulerDegrees = engine::Vec3(0.f));
    // An empty pivot under `parent`.
    static engine::Transform& Pivot(engine::Transform& parent, const char* name,
                                    engine::Vec3 position,
                                    engine::Vec3 eulerDegrees = engine::Vec3(0.f));
};

}  // namespace content
