#include "content/Effects.h"

#include "data/Assets.h"
#include "data/EffectPresets.h"
#include "engine/core/Log.h"

namespace content {
namespace {

EffectPresets& Loaded() {
    static EffectPresets presets;
    return presets;
}

}  // namespace

AssetStatus LoadEffects() {
    return EffectPresets::Load(Assets::DataFile(EffectPresets::kFileName), Loaded(), kEffectNames);
}

const engine::ParticleEffect::Settings& Effect(std::string_view name) {
    // The game loads the effects at start and stops on a fault; this is for callers that build
    // templates on their own (tests, tools).
    if (Loaded().Effects.empty())
        if (const AssetStatus status = LoadEffects(); !status.ok())
            engine::Log::Error(status.error);
    const auto it = Loaded().Effects.find(name);
    if (it != Loaded().Effects.end()) return it->second;
    static const engine::ParticleEffect::Settings fallback;
    return fallback;
}

}  // namespace content
