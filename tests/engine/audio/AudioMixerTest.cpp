/*
 * Checks the mixer's decibel conversion, its exposed volume parameters, and how gain is combined
 * down the group tree and into an audio source. A parameter set by name changes one group's
 * volume; a group's gain is its own times that of the groups above it, and a source multiplies
 * that by its own volume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct DbCase {
    float dB;
    float gain;
};

class DecibelsToGain : public ::testing::TestWithParam<DbCase> {};

// Gain is 10^(dB / 20): -20 dB gives 10^-1 = 0.1, and -6.0206 dB gives 0.5. The table also covers
// the places that leave the formula: the silence floor, the upper cap and NaN.
TEST_P(DecibelsToGain, MapsAsTwentyLog10) {
    const DbCase c = GetParam();
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, 1e-4f) << c.dB << " dB";
}

INSTANTIATE_TEST_SUITE_P(Table, DecibelsToGain,
                         ::testing::Values(DbCase{0.f, 1.f}, DbCase{-6.0206f, 0.5f},
                                           DbCase{-20.f, 0.1f}, DbCase{-60.f, 0.001f},
                                           DbCase{-79.9f, 1.0116e-4f},
                                           DbCase{-80.f, 0.f},    // silence, not 1e-4
                                           DbCase{-200.f, 0.f},   // below silence
                                           DbCase{6.0206f, 2.f},  // boost
                                           DbCase{40.f, 10.f},    // capped at +20 dB
                                           DbCase{NAN, 0.f}));

TEST(AudioMixer, GainToDecibelsIsTheInverseDownToSilence) {
    // Stays between the silence floor and the cap, because outside them many levels share one gain
    // and cannot be turned back.
    for (float dB : {-79.f, -55.f, -30.f, -5.f, 0.f, 12.f})
        EXPECT_NEAR(AudioMixer::GainToDecibels(AudioMixer::DecibelsToGain(dB)), dB, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0.f), AudioMixer::kSilenceDb);
    // By the formula this would be -180 dB, but the result stops at the silence level.
    EXPECT_EQ(AudioMixer::GainToDecibels(1e-9f), AudioMixer::kSilenceDb);
}

// The layout the game uses: an on/off bus with a level group under it.
class MixerLayout : public ::testing::Test {
protected:
    // Parameter names and group names are separate: MusicVolume drives the group MusicBus, while
    // Music drives the group Music beneath it.
    MixerLayout() {
        bus = mixer.AddGroup("MusicBus");
        level = mixer.AddGroup("Music", bus);
        sfx = mixer.AddGroup("Sfx");
        mixer.ExposeVolume("MusicVolume", bus);
        mixer.ExposeVolume("Music", level);
    }
    AudioMixer mixer;
    std::shared_ptr<AudioMixerGroup> bus, level, sfx;
};

TEST_F(MixerLayout, ExposedParametersSetAndReadTheirGroupsVolume) {
    EXPECT_TRUE(mixer.SetFloat("Music", -30.f));
    // 99 is a marker no group uses, so it shows whether GetFloat wrote to the variable. A failed
    // read must leave it alone.
    float dB = 99.f;
    ASSERT_TRUE(mixer.GetFloat("Music", dB));
    EXPECT_EQ(dB, -30.f);
    EXPECT_EQ(level->volumeDb(), -30.f);
    EXPECT_EQ(bus->volumeDb(), 0.f);  // the other parameter's group is untouched

    // Unknown names and NaN change nothing and say so.
    EXPECT_FALSE(mixer.SetFloat("music", -10.f));  // names are case-sensitive
    EXPECT_FALSE(mixer.SetFloat("Music", NAN));
    dB = 99.f;
    EXPECT_FALSE(mixer.GetFloat("Nope", dB));
    EXPECT_EQ(dB, 99.f);
    ASSERT_TRUE(mixer.GetFloat("Music", dB));
    EXPECT_EQ(dB, -30.f);

    EXPECT_FALSE(mixer.ExposeVolume("Music", sfx));  // taken
    EXPECT_FALSE(mixer.ExposeVolume("Other", nullptr));
}

// Each -6.0206 dB halves the gain: level and bus together give 0.5 * 0.5 = 0.25, and the master
// brings that to 0.125. Sfx has no bus above it, so only the master affects it.
TEST_F(MixerLayout, GroupGainMultipliesDownTheTree) {
    mixer.SetFloat("Music", -6.0206f);
    mixer.SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(level->gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(bus->gain(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sfx->gain(), 1.f);

    mixer.master()->SetVolumeDb(-6.0206f);
    EXPECT_NEAR(level->gain(), 0.125f, 1e-4f);
    EXPECT_NEAR(sfx->gain(), 0.5f, 1e-4f);

    // Switching the bus off silences the level below it whatever the level says.
    mixer.SetFloat("MusicVolume", -80.f);
    // 20 dB is a gain of 10, but multiplied by the bus's 0 it stays silent.
    mixer.SetFloat("Music", 20.f);
    EXPECT_EQ(level->gain(), 0.f);
}

TEST_F(MixerLayout, SourceGainFollowsItsGroupAndVolume) {
    // Declared inside the test, so the runtime and its source are gone before the fixture's mixer
    // is destroyed.
    Runtime rt(std::make_unique<ManualClock>());
    rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>()));
    auto& source = GameObject::Create("music").AddComponent<AudioSource>();
    source.volume = 0.8f;
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.8f);  // no group: straight out

    source.outputAudioMixerGroup = level;
    mixer.SetFloat("Music", -20.f);
    // 0.8 from the source times 0.1 from the group's -20 dB; the bus is still at 0 dB.
    EXPECT_NEAR(source.EffectiveGain(), 0.08f, 1e-5f);
    mixer.SetFloat("MusicVolume", -80.f);
    EXPECT_EQ(source.EffectiveGain(), 0.f);

    mixer.SetFloat("MusicVolume", 0.f);
    // The field accepts any value and the limit is applied when the gain is worked out: 3 counts
    // as 1, leaving the group's 0.1, and -1 counts as 0.
    source.volume = 3.f;  // volume is 0..1
    EXPECT_NEAR(source.EffectiveGain(), 0.1f, 1e-5f);
    source.volume = -1.f;
    EXPECT_EQ(source.EffectiveGain(), 0.f);
}

}  // namespace
