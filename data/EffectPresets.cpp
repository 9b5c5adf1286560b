/*
 * Turns a JSON file of named particle effects into a map of settings, refusing the whole file on
 * the first fault. Load walks the `effects` object and hands each entry to ReadEffect, which
 * overwrites only those defaults the entry names. Faults are not returned by the helpers but kept
 * in the shared JsonReader, so Load has to test it after each effect. The caller's presets are
 * replaced only once everything has passed.
 */
#include "data/EffectPresets.h"

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// `N` numbers in [min, max] from the array `field`, or `fallback` when it is absent.
template <int N>
glm::vec<N, float> Numbers(JsonReader& reader, const nlohmann::json& obj, std::string_view field,
                           const std::string& where, float min, float max,
                           glm::vec<N, float> fallback) {
    glm::vec<N, float> out = fallback;
    // Floats reports an absent field as a fault, so optional ones are tested first. If it rejects
    // the array it writes nothing, and the fallback is what comes back.
    if (obj.contains(field))
        reader.Floats(obj, field, where, std::span<float>(&out[0], N), min, max);
    return out;
}

engine::ParticleEffect::Settings ReadEffect(JsonReader& reader, const json& e,
                                            const std::string& where) {
    static constexpr std::string_view kFields[] = {
        "looping",     "additive",    "burstCount", "maxParticles", "rate",   "duration",
        "lifetimeMin", "lifetimeMax", "speedMin",   "speedMax",     "spread", "startSize",
        "endSize",     "drag",        "startColor", "endColor",     "gravity"};
    engine::ParticleEffect::Settings s;
    if (!e.is_object()) {
        reader.Fail(where, "must be an object");
        return s;
    }
    // A misspelt optional field would otherwise be skipped in silence and leave its default in
    // force, so unknown names are faults.
    for (const auto& [key, value] : e.items()) {
        bool known = false;
        for (std::string_view f : kFields)
            known = known || f == key;
        if (!known) {
            reader.Fail(where, "field '" + key + "' is not an effect field");
            return s;
        }
    }
    auto flag = [&](std::string_view f, bool& v) {
        if (e.contains(f)) v = reader.Bool(e, f, where);
    };
    auto count = [&](std::string_view f, int& v, int max) {
        // Zero is accepted, a negative count is not.
        if (e.contains(f)) v = reader.Int(e, f, where, 0, max);
    };
    auto number = [&](std::string_view f, float& v, float min, float max) {
        if (e.contains(f)) v = reader.Float(e, f, where, min, max);
    };
    flag("looping", s.looping);
    flag("additive", s.additive);
    count("burstCount", s.burstCount, 4096);
    count("maxParticles", s.maxParticles, 4096);
    number("rate", s.rate, 0.f, 1000.f);
    number("duration", s.duration, 0.f, 60.f);
    number("lifetimeMin", s.lifetimeMin, 0.f, 60.f);
    number("lifetimeMax", s.lifetimeMax, 0.f, 60.f);
    number("speedMin", s.speedMin, 0.f, 100.f);
    number("speedMax", s.speedMax, 0.f, 100.f);
    number("spread", s.spread, 0.f, 1.f);
    number("startSize", s.startSize, 0.f, 20.f);
    number("endSize", s.endSize, 0.f, 20.f);
    number("drag", s.drag, 0.f, 20.f);
    s.startColor = Numbers<4>(reader, e, "startColor", where, 0.f, 1.f, s.startColor);
    s.endColor = Numbers<4>(reader, e, "endColor", where, 0.f, 1.f, s.endColor);
    s.gravity = Numbers<3>(reader, e, "gravity", where, -100.f, 100.f, s.gravity);
    // Either limit may be a default, so an entry giving only `lifetimeMax` is still checked
    // against the default minimum. After a fault the readers hand back range minimums, which would
    // make the comparison meaningless.
    if (reader.ok() && s.lifetimeMax < s.lifetimeMin)
        reader.Fail(where, "field 'lifetimeMax' is below 'lifetimeMin'");
    if (reader.ok() && s.speedMax < s.speedMin)
        reader.Fail(where, "field 'speedMax' is below 'speedMin'");
    return s;
}

}  // namespace

AssetStatus EffectPresets::Load(const std::filesystem::path& file, EffectPresets& out,
                                std::span<const std::string_view> required) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    const json* effects = reader.Object(reader.root(), "effects", {});
    if (!effects) return reader.status();
    EffectPresets result;
    for (const auto& [name, e] : effects->items()) {
        result.Effects[name] = ReadEffect(reader, e, "effect '" + name + "'");
        // Stops at the first bad effect; the partly filled local result is dropped.
        if (!reader.ok()) return reader.status();
    }
    // The map compares with std::less<>, so the lookup needs no temporary string.
    for (std::string_view name : required)
        if (!result.Effects.contains(name)) {
            reader.Fail({}, "effect '" + std::string(name) + "' is missing");
            return reader.status();
        }
    out = std::move(result);
    return AssetStatus::Ok();
}
