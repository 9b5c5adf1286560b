/*
 * Loads the shipped particle effects and checks that values from the file arrive while unset
 * fields keep the engine's defaults. Small damaged files then have to fail with the exact fault
 * line. A load may also be given names that the file must contain; the damaged cases require
 * "puff", and a refused load must leave the presets already held in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/Assets.h"
#include "data/EffectPresets.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(EffectPresets, TheShippedEffectsLoadAndUnsetFieldsKeepTheEngineDefaults) {
    EffectPresets presets;
    const AssetStatus status =
        EffectPresets::Load(Assets::DataFile(EffectPresets::kFileName), presets);
    ASSERT_TRUE(status.ok()) << status.error;
    ASSERT_TRUE(presets.Effects.contains("ball puff"));
    const engine::ParticleEffect::Settings& puff = presets.Effects.find("ball puff")->second;
    // A default-built Settings stands for the engine's own values. Comparing looping and
    // maxParticles with it, not with literals, keeps the test right if those defaults change.
    const engine::ParticleEffect::Settings defaults;
    EXPECT_EQ(puff.burstCount, 14);
    EXPECT_FALSE(puff.additive);
    EXPECT_EQ(puff.startColor, engine::Vec4(0.92f, 0.92f, 0.9f, 0.7f));
    EXPECT_EQ(puff.looping, defaults.looping);
    EXPECT_EQ(puff.maxParticles, defaults.maxParticles);
}

// An empty json text means the file is not created; otherwise it is the whole content of the file.
struct BadEffectCase {
    const char* name;
    std::string json;
    std::string expected;
};

class BadEffectsTest : public ::testing::TestWithParam<BadEffectCase> {
protected:
    // Must stay ahead of dir, which refers to the path held inside it.
    TempFolder folder{"effects"};
    const std::filesystem::path& dir = folder.path();
};

TEST_P(BadEffectsTest, OneLineNamesFileEffectAndField) {
    const auto file = dir / "effects.json";
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the load below.
    if (!GetParam().json.empty()) std::ofstream(file) << GetParam().json;
    EffectPresets presets;
    // An entry that none of the files contain. If a failed load cleared or replaced the map, it
    // would be gone.
    presets.Effects["kept"] = {};
    constexpr std::array<std::string_view, 1> required = {"puff"};
    const AssetStatus status = EffectPresets::Load(file, presets, required);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error, file.string() + ": " + GetParam().expected);
    EXPECT_EQ(status.error.find('\n'), std::string::npos);
    EXPECT_TRUE(presets.Effects.contains("kept"));  // untouched
}

// RequiredEffectAbsent holds a valid effect under another name, so just the required name is at
// fault. The misspelled case differs from burstCount in one letter's case, which shows that names
// match exactly and unknown ones are refused, not ignored. LifetimesBackwards uses two values
// whose fault is their order: a maximum of 1 under a minimum of 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadEffectsTest,
    ::testing::Values(
        BadEffectCase{"Missing", "", "cannot be opened (missing or unreadable)"},
        BadEffectCase{"RequiredEffectAbsent", "{\"effects\":{\"dust\":{}}}",
                      "effect 'puff' is missing"},
        BadEffectCase{"MisspelledField", "{\"effects\":{\"puff\":{\"burstcount\":3}}}",
                      "effect 'puff': field 'burstcount' is not an effect field"},
        BadEffectCase{"NegativeBurst", "{\"effects\":{\"puff\":{\"burstCount\":-1}}}",
                      "effect 'puff': field 'burstCount' is -1, expected 0 to 4096"},
        BadEffectCase{"ColourOfThree", "{\"effects\":{\"puff\":{\"startColor\":[1,1,1]}}}",
                      "effect 'puff': field 'startColor' must hold 4 numbers from 0 to 1"},
        BadEffectCase{"SpreadAboveOne", "{\"effects\":{\"puff\":{\"spread\":2}}}",
                      "effect 'puff': field 'spread' is 2, expected 0 to 1"},
        BadEffectCase{"LifetimesBackwards",
                      "{\"effects\":{\"puff\":{\"lifetimeMin\":2,\"lifetimeMax\":1}}}",
                      "effect 'puff': field 'lifetimeMax' is below 'lifetimeMin'"},
        BadEffectCase{"NotAnObject", "{\"effects\":{\"puff\":3}}",
                      "effect 'puff': must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
