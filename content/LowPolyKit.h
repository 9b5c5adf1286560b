#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace content {

// The one material cache of the low-poly looks (arenas, fighters, pickups, wearables): a look
// asked for twice gets the same material, so equal parts share it. Materials from here are
// shared; a builder that changes a material after making it makes its own instead.
class LowPolyKit {
public:
    // sRGB `colour` (alpha below 1 is see-through), `emission` light of its own.
    static std::shared_ptr<engine::Material> Material(engine::Vec4 colour, engine::Vec3 emission,
                                                      float shininess, bool castShadows);
};

}  // namespace content
