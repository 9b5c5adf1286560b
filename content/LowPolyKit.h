#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

// The one low-poly kit of the looks (arenas, fighters, pickups, wearables): the shapes they are
// built from and one material cache. A look asked for twice gets the same material, so equal
// parts share it; a builder that changes a material after making it makes its own instead.
class LowPolyKit {
public:
    enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Torus, ThinTorus };

    // How finely a look cuts its round shapes: segments round, and rings from pole to pole.
    struct Cut {
        int sphereSegments = 12, sphereRings = 8;
        int cylinderSegments = 12;
        int capsuleSegments = 8, capsuleRings = 4;
        int coneSegments = 10;
        float torusTube = 0.15f;
        int torusSegments = 16, torusRings = 6;
        float thinTorusTube = 0.08f;
        int thinTorusSegments = 16, thinTorusRings = 5;
    };

    static std::shared_ptr<const engine::Mesh> Mesh(Shape shape, const Cut& cut);

    // sRGB `colour` (alpha below 1 is see-through), `emission` light of its own.
    static std::shared_ptr<engine::Material> Material(engine::Vec4 colour, engine::Vec3 emission,
                                                      float shininess, bool castShadows);
};

}  // namespace content
