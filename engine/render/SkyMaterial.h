#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// A gradient sky with a sun, drawn behind everything. Colours are sRGB, 0..1. The sun's
// direction (pointing from the world toward the sun) also lights the scene when no Light is
// active. Fog fades distant objects toward `horizonColor`, so the ground meets the sky softly.
struct SkyMaterial {
    std::string name = "Day";
    Vec3 zenithColor{0.26f, 0.52f, 0.86f};
    Vec3 horizonColor{0.72f, 0.85f, 0.96f};
    Vec3 groundColor{0.42f, 0.45f, 0.44f};  // below the horizon
    float horizonSharpness = 2.5f;          // larger: a thinner band of horizon colour
    Vec3 sunDirection{0.35f, 0.62f, 0.45f};
    Vec3 sunColor{1.f, 0.95f, 0.82f};
    float sunSize = 0.035f;  // angular radius of the disc, radians
    float sunGlow = 0.35f;   // strength of the halo around it
};

}  // namespace engine
