#pragma once

#include <array>
#include <string_view>

#include "data/AssetStatus.h"
#include "engine/render/ParticleEffect.h"

namespace content {

// The particle effects the builders use, by name; assets/data/effects.json must hold each.
inline constexpr std::array<std::string_view, 14> kEffectNames = {
    "explosion sparks",    "explosion flash",     "explosion dust",  "coin gold",
    "coin glints",         "ball puff",           "speed orb motes", "pedestal glow",
    "tile warning sparks", "camera man knockout", "zorbul knockout", "player blood",
    "win confetti",        "menu lens sparks"};

// Reads and checks assets/data/effects.json; the game calls it once at start.
AssetStatus LoadEffects();

// The settings of the effect `name`, one of kEffectNames.
const engine::ParticleEffect::Settings& Effect(std::string_view name);

}  // namespace content
