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
#include "tests/support/TempStore.h"
#include "tests/support/WaveRecording.h"

// The music level chosen in the stepped settings, heard through the game's real mixer and
// recorded by OpenAL Soft's wave writer, then heard again after a restart. OpenAL reads its
// configuration once per process, so the output path is fixed for the process.
namespace {

// The recording's loudest sample and its RMS after its first 0.1 s (the device starting up),
// in full scale. The wave writer writes 32-bit float samples; they are read as they are, since
// a reader that scales a float file to its own peak would make any sound look full.
struct Loudness {
    float peak = -1.f;
    float rms = -1.f;
};

Loudness Recorded(const std::filesystem::path& file) {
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
            if (bits != 32) return {};
            const size_t count = size / 4;
            EXPECT_GE(count, static_cast<size_t>(rate * channels / 2)) << "under half a second";
            Loudness out{0.f, 0.f};
            double sum = 0.0;
            size_t n = 0;
            for (size_t i = rate * channels / 10; i < count; ++i, ++n) {
                float v = 0.f;
                std::memcpy(&v, bytes.data() + at + 8 + i * 4, 4);
                out.peak = std::max(out.peak, std::abs(v));
                sum += static_cast<double>(v) * v;
            }
            out.rms = n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.f;
            return out;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << file << " holds no samples";
    return {};
}

class SettingsMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() { out_ = StartWaveRecording("zorbul-settings-mix"); }
    static void TearDownTestSuite() { StopWaveRecording(out_); }

    // One run of the game's audio: the manager starts from the store, `beforePlay` may touch
    // the settings, then the battle music plays for 0.6 s. Returns the recording's loudness.
    template <class F>
    Loudness RecordRun(const SoundBank& bank, F beforePlay) {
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
        return Recorded(out_);
    }

    static inline std::filesystem::path out_;
};

// Each music level chosen in the settings is heard as chosen, the same after a restart: 0 is
// silence, each step up is clearly louder, and the top level does not clip.
TEST_F(SettingsMix, EachMusicLevelIsHeardAsChosenAndTheSameAfterARestart) {
    engine::Log::SetConsoleEnabled(false);
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
    ASSERT_TRUE(status.ok()) << status.error;
    std::vector<Loudness> heard;
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempStore store;
        // The player opens the settings and steps the music from where it stands to `level`.
        const Loudness chosen = RecordRun(bank, [&](engine::Runtime& rt) {
            rt.BeginBuild();
            SettingsMenu& menu =
                engine::GameObject::Create("settings").AddComponent<SettingsMenu>();
            rt.EndBuild();
            menu.Music(level - menu.music);
            rt.StepFrame(0.016f);
        });
        store.Reopen();  // the game restarts
        EXPECT_EQ(store.store().GetInt(SaveKeys::Music, -1), level);
        const Loudness restarted = RecordRun(bank, [](engine::Runtime&) {});
        if (level == 0) {
            EXPECT_EQ(chosen.peak, 0.f) << "silence";
            EXPECT_EQ(restarted.peak, 0.f) << "silence after the restart too";
        } else {
            EXPECT_NEAR(restarted.rms, chosen.rms, chosen.rms * 0.15f)
                << "as loud after the restart as when chosen";
            EXPECT_LT(chosen.peak, 1.f) << "no clipping";
        }
        heard.push_back(chosen);
        std::printf("music level %d: peak %.4f rms %.4f (%.1f dBFS); after restart rms %.4f\n",
                    level, chosen.peak, chosen.rms,
                    chosen.rms > 0.f ? 20.0 * std::log10(chosen.rms) : -999.0, restarted.rms);
    }
    EXPECT_GT(heard[1].rms, 0.003f) << "level 1 is quiet, not gone (above -50 dBFS)";
    for (int level = 2; level <= 3; ++level)
        EXPECT_GT(heard[level].rms, heard[level - 1].rms * 2.f)
            << "level " << level << " is clearly louder than " << level - 1;
}

}  // namespace
