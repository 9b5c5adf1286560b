#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "data/AssetStatus.h"
#include "engine/render/ParticleEffect.h"

// The particle effects of the game by name: bursts, sparks, dust, confetti.
//
// File format (assets/data/effects.json):
//   { "effects": { "ball puff": { "burstCount": 14, "startColor": [r, g, b, a], ... }, ... } }
// Every field is optional and defaults to ParticleEffect::Settings: looping, additive (true or
// false); burstCount, maxParticles (whole numbers); rate, duration, lifetimeMin, lifetimeMax,
// speedMin, speedMax, spread (0..1), startSize, endSize, drag; startColor, endColor (four
// numbers 0..1); gravity (three numbers).
struct EffectPresets {
    static constexpr const char* kFileName = "effects.json";

    std::map<std::string, engine::ParticleEffect::Settings, std::less<>> Effects;

    // Loads and checks `file`; every name in `required` must be there. On a fault `out` is left
    // untouched.
    static AssetStatus Load(const std::filesystem::path& file, EffectPresets& out,
                            std::span<const std::string_view> required = {});
};
