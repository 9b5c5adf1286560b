#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "combat/AudioManager.h"
#include "combat/SoundBank.h"
#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempStore.h"
#include "tests/support/WaveRecording.h"

// The game's own "Game" music through the real mixer, recorded by OpenAL Soft's wave writer.
// OpenAL reads its configuration once per process, so the output path is fixed for the process.
namespace {

class GameMusicMix : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { out_ = StartWaveRecording("zorbul-music"); }
    static void TearDownTestSuite() { StopWaveRecording(out_); }
    static inline std::filesystem::path out_;
};

// Peak of the recording after its first 0.1 s (the device starting up).
float RecordedPeak(const std::filesystem::path& file, float& seconds) {
    std::string error;
    auto clip = engine::AudioClip::Load(file, &error);
    EXPECT_NE(clip, nullptr) << error;
    if (!clip) return -1.f;
    seconds = clip->length();
    int peak = 0;
    const auto& d = clip->data();
    for (size_t i = static_cast<size_t>(clip->frequency() * clip->channels() / 10); i < d.size();
         ++i)
        peak = std::max(peak, std::abs(static_cast<int>(d[i])));
    return static_cast<float>(peak) / 32767.f;
}

TEST_P(GameMusicMix, StoredMusicLevelDecidesWhetherTheBattleMusicIsHeard) {
    const int level = GetParam();
    engine::Log::SetConsoleEnabled(false);
    SoundBank bank;
    const AssetStatus status = SoundBank::Load(Assets::DataFile(SoundBank::kFileName), bank);
    ASSERT_TRUE(status.ok()) << status.error;
    std::filesystem::remove(out_);
    {
        TempStore store;
        store.store().SetInt(SaveKeys::Music, level);
        AudioManager::instance.reset();
        engine::Runtime rt(std::make_unique<engine::ManualClock>());
        auto& audio = rt.AddSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{.headless = true}));
        ASSERT_FALSE(audio.usingNullDevice()) << "the wave writer did not open";
        auto& manager = engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        manager.Use(bank);
        rt.StepFrame(0.016f);  // sources and mixer levels
        manager.PlaySound("Game");
        for (int i = 0; i < 30; ++i) {  // 0.6 s of real time, frames stepped as the game would
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            rt.StepFrame(0.02f);
        }
        EXPECT_TRUE(manager.sounds.size() > 0 && AudioManager::instance);
        manager.StopSound("Game");
        AudioManager::instance.reset();
    }  // the device closes and the file is complete
    float seconds = 0.f;
    const float peak = RecordedPeak(out_, seconds);
    EXPECT_GE(seconds, 0.5f);
    if (level > 0) {
        EXPECT_GT(peak, 0.05f) << "level " << level << ": the music should be heard";
    } else {
        EXPECT_EQ(peak, 0.f) << "level 0 is -80 dB: silence";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameMusicMix, ::testing::Values(3, 0));

}  // namespace
