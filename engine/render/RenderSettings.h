#pragma once

#include "engine/core/Math.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

// The scene-wide look: the sky, ambient light and fog. Global, set by whoever builds a scene
// (a level's manager sets its sky); values stay until changed, and Reset() restores the
// defaults. Colours are sRGB, 0..1.
class RenderSettings {
public:
    static void SetSky(const SkyMaterial& sky) { sky_ = sky; }
    static const SkyMaterial& sky() { return sky_; }

    // Hemisphere ambient: light from above takes the sky's tint, from below the ground's.
    static inline float ambientIntensity = 0.55f;
    static inline bool fog = true;
    static inline float fogStart = 35.f;  // metres from the camera
    static inline float fogEnd = 160.f;
    // Fog colour; by default the sky's horizon colour.
    static Vec3 fogColor() { return fogColorSet_ ? fogColor_ : sky_.horizonColor; }
    static void SetFogColor(Vec3 c) {
        fogColor_ = c;
        fogColorSet_ = true;
    }

    static void Reset() {
        sky_ = SkyMaterial{};
        ambientIntensity = 0.55f;
        fog = true;
        fogStart = 35.f;
        fogEnd = 160.f;
        fogColorSet_ = false;
    }

private:
    static inline SkyMaterial sky_{};
    static inline Vec3 fogColor_{0.7f};
    static inline bool fogColorSet_ = false;
};

}  // namespace engine
