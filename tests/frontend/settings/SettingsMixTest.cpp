#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "combat/AudioManager.h"
#include "combat/SoundBank.h"
#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frontend/settings/SettingsMenu.h"
#include "tests/progression/TempStore.h"
#include "tests/support/WaveRecording.h"

// The music level chosen in the stepped settings, heard through the game's real mixer and
// recorded by OpenAL Soft's wave writer, then heard again after a restart. OpenAL reads its
// configuration once per process, so the output path is fixed for the process.
namespace {

// The recording's loudest sample after its first 0.1 s (the device starting up), in full
// scale. The wave writer writes 32-bit float samples; they are read as they are, since a
// reader that scales a float file to its own peak would make any sound look full.
float RecordedPeak(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    std::uint32_t rate = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            channels = u32(at + 10) & 0xFFFF;
            rate = u32(at + 12);
            bits = u32(at + 22) & 0xFFFF;
        } else if (id == "data") {
            EXPECT_EQ(bits, 32u) << "expected float samples";
            if (bits != 32) return -1.f;
            const size_t count = size / 4;
            EXPECT_GE(count, static_cast<size_t>(rate * channels / 2)) << "under half a second";
            float peak = 0.f;
            for (size_t i = rate * channels / 10; i < count; ++i) {
                float v = 0.f;
                std::memcpy(&v, bytes.data() + at + 8 + i * 4, 4);
                peak = std::max(peak, std::abs(v));
            }
            return peak;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << file << " holds no samples";
    return -1.f;
}

class SettingsMix : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { out_ = StartWaveRecording("zorbul-settings-mix"); }
    static void TearDownTestSuite() { StopWaveRecording(out_); }

    // One run of the game's audio: the manager starts from the store, `beforePlay` may touch
    // the settings, then the battle music plays for 0.6 s. Returns the recording's peak.
    template <class F>
    float RecordRun(const SoundBank& bank, F beforePlay) {
        std::filesystem::remove(out_);
        {
            AudioManager::instance.reset();
            engine::Runtime rt(std::make_unique<engine::ManualClock>());
            auto& audio = rt.AddSystem(std::make_unique<engine::AudioSystem>(
                engine::AudioSystem::Options{.headless = true}));
            EXPECT_FALSE(audio.usingNullDevice()) << "the wave writer did not open";
            auto& manager = engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
            manager.Use(bank);
            rt.StepFrame(0.016f);  // sources and the stored levels
            beforePlay(rt);
            manager.PlaySound("Game");
            for (int i = 0; i < 30; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                rt.StepFrame(0.02f);
            }
            manager.StopSound("Game");
            AudioManager::instance.reset();
        }  // the device closes and the file is complete
        return RecordedPeak(out_);
    }

    static inline std::filesystem::path out_;
};

TEST_P(SettingsMix, TheChosenMusicLevelIsWhatIsHeardAndHoldsAfterARestart) {
    const int level = GetParam();
    engine::Log::SetConsoleEnabled(false);
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
    ASSERT_TRUE(status.ok()) << status.error;
    TempStore store;

    // The player opens the settings and steps the music all the way to `level`.
    const float chosen = RecordRun(bank, [&](engine::Runtime& rt) {
        rt.BeginBuild();
        SettingsMenu& menu = engine::GameObject::Create("settings").AddComponent<SettingsMenu>();
        rt.EndBuild();
        for (int i = 0; i < 3; ++i)
            menu.Music(level == 0 ? -1 : +1);
        rt.StepFrame(0.016f);
    });
    store.Reopen();  // the game restarts
    EXPECT_EQ(store.store().GetInt(SaveKeys::Music, -1), level);
    const float restarted = RecordRun(bank, [](engine::Runtime&) {});

    if (level == 0) {
        EXPECT_LT(chosen, 0.001f) << "level 0 is -60 dB: nothing to hear";
        EXPECT_EQ(restarted, 0.f) << "read at start, level 0 is -80 dB: silence";
    } else {
        EXPECT_GT(chosen, 0.05f) << "level 3 is +15 dB: heard";
        EXPECT_GT(restarted, 0.05f) << "after the restart the music is still heard";
        // The audio manager reads level 3 as -5 dB at start, the menu sets +15 dB.
        EXPECT_GT(chosen, restarted * 3.f) << chosen << " vs " << restarted;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SettingsMix, ::testing::Values(0, 3));

}  // namespace
