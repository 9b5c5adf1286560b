#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// How a surface looks: a lit base colour, a glow that ignores light, and a shine. Colours are
// authored in sRGB, 0..1. An alpha below 1 makes the surface see-through: it is drawn after
// every opaque object, back to front, and casts no shadow. Materials are shared between
// renderers (hold them in a shared_ptr); changing one changes every object that uses it,
// from the next frame.
class Material {
public:
    Material() = default;
    explicit Material(Vec4 color, Vec3 emission = Vec3(0.f)) : color(color), emission(emission) {}
    static std::shared_ptr<Material> Create(Vec4 color, Vec3 emission = Vec3(0.f)) {
        return std::make_shared<Material>(color, emission);
    }

    std::string name;
    Vec4 color{0.8f, 0.8f, 0.8f, 1.f};
    Vec3 emission{0.f};       // added on top of the lit colour (a lens, a glowing orb)
    float shininess = 0.25f;  // 0 matte .. 1 glossy highlight
    bool castShadows = true;

    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace engine
