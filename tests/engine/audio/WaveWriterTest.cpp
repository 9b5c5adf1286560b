#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/WaveRecording.h"

using namespace engine;

// These tests hear the real mix: OpenAL Soft's wave writer, selected by ALSOFT_CONF, writes
// what the device mixes to a file in real time. OpenAL reads its configuration once per
// process, so every test here shares one output path and reads it after closing the device.
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, float hz = 440.f, int rate = 22050) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / rate);
    return AudioClip::FromSamples("tone", samples, 1, rate);
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Peak level per 10 ms window of a recording, across its channels.
struct Recording {
    std::vector<float> peaks;
    static constexpr double kWindow = 0.01;

    explicit Recording(const AudioClip& clip) {
        const int window = static_cast<int>(clip.frequency() * kWindow);
        const auto& data = clip.data();
        const int ch = clip.channels();
        for (int start = 0; start + window <= clip.samples(); start += window) {
            int peak = 0;
            for (int i = start * ch; i < (start + window) * ch; ++i)
                peak = std::max(peak, std::abs(static_cast<int>(data[i])));
            peaks.push_back(static_cast<float>(peak) / 32767.f);
        }
    }
    // First and one-past-last window louder than `level`; {-1, -1} when none is.
    std::pair<int, int> Loud(float level = 0.01f) const {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(peaks.size()); ++i)
            if (peaks[i] > level) {
                if (first < 0) first = i;
                last = i + 1;
            }
        return {first, last};
    }
    float MaxPeak(int from, int to) const {
        float m = 0.f;
        for (int i = std::max(from, 0); i < std::min<int>(to, peaks.size()); ++i)
            m = std::max(m, peaks[i]);
        return m;
    }
    static int Windows(double seconds) { return static_cast<int>(seconds / kWindow); }
};

class WaveWriter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { out_ = StartWaveRecording("zorbul-wave"); }
    static void TearDownTestSuite() { StopWaveRecording(out_); }

    void SetUp() override {
        std::filesystem::remove(out_);
        rt = std::make_unique<Runtime>(std::make_unique<ManualClock>());
        // Headless, yet the configured wave writer is opened: the mix is what we test.
        system =
            &rt->AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{.headless = true}));
        ASSERT_FALSE(system->usingNullDevice())
            << "OpenAL did not open the wave writer (was OpenAL used before in this process?)";
        source = &GameObject::Create("speaker").AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    // Closes the device, which completes the file, and reads it back.
    Recording Finish() {
        rt.reset();
        std::string error;
        auto clip = AudioClip::Load(out_, &error);
        EXPECT_NE(clip, nullptr) << error;
        return clip ? Recording(*clip) : Recording(*Tone(0.01f));
    }

    static inline std::filesystem::path out_;
    std::unique_ptr<Runtime> rt;
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(WaveWriter, APlayedClipIsMixedUntilStopped) {
    source->clip = Tone(0.25f);
    source->loop = true;  // would go on sounding if Stop failed
    Sleep(0.1);
    source->Play();
    Sleep(0.05);
    EXPECT_TRUE(source->isPlaying());
    Sleep(0.35);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Sleep(0.4);

    const Recording r = Finish();
    const auto [first, last] = r.Loud();
    ASSERT_GE(first, 0) << "the whole recording is silent";
    const int loud = last - first;
    EXPECT_GE(loud, Recording::Windows(0.3)) << "the tone sounded for " << loud * 10 << " ms";
    EXPECT_LE(loud, Recording::Windows(0.75)) << "the tone sounded for " << loud * 10 << " ms";
    // Silence before the play, and for good after the stop.
    EXPECT_GE(first, Recording::Windows(0.05));
    EXPECT_EQ(r.MaxPeak(last, static_cast<int>(r.peaks.size())), 0.f);
    EXPECT_GE(static_cast<int>(r.peaks.size()) - last, Recording::Windows(0.25));
}

TEST_F(WaveWriter, MixerDecibelsScaleTheMixWhilePlaying) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    mixer.ExposeVolume("Music", music);
    source->clip = Tone(0.5f);
    source->loop = true;
    source->outputAudioMixerGroup = music;

    // The recording runs in real time, so each stretch is found from when it really began.
    using Clock = std::chrono::steady_clock;
    const auto since = [start = Clock::now()] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    source->Play();
    Sleep(0.4);
    const double halfAt = since();
    mixer.SetFloat("Music", -6.0206f);  // half the amplitude
    rt->StepFrame(0.016f);              // the system hands the new gain to the voice
    Sleep(0.4);
    const double offAt = since();
    mixer.SetFloat("Music", -80.f);  // silence, while the source still plays
    rt->StepFrame(0.016f);
    Sleep(0.4);
    const double stopAt = since();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();

    const Recording r = Finish();
    const auto [first, last] = r.Loud(0.001f);
    ASSERT_GE(first, 0) << "the whole recording is silent";
    // Each stretch without its first and last 0.1 s, clear of the gain ramps.
    const auto peak = [&](double from, double to) {
        return r.MaxPeak(first + Recording::Windows(from + 0.1),
                         first + Recording::Windows(to - 0.1));
    };
    const float full = peak(0.0, halfAt);
    const float half = peak(halfAt, offAt);
    const float off = peak(offAt, stopAt);
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(half / full, 0.5f, 0.05f) << "full " << full << " half " << half;
    EXPECT_LT(off, 1e-4f);
    EXPECT_LE(last - first, Recording::Windows(offAt + 0.1));  // nothing heard at -80 dB
}

TEST_F(WaveWriter, OneShotsMixOverThePlayingClip) {
    using Clock = std::chrono::steady_clock;
    source->clip = Tone(2.f, 440.f);
    source->volume = 0.5f;
    source->Play();
    const auto start = Clock::now();
    Sleep(0.3);
    const double shotAt = std::chrono::duration<double>(Clock::now() - start).count();
    source->PlayOneShot(Tone(0.3f, 660.f));
    Sleep(0.2);
    source->Stop();  // ends the one-shot too
    Sleep(0.2);

    const Recording r = Finish();
    const auto [first, last] = r.Loud();
    ASSERT_GE(first, 0);
    const float alone = r.MaxPeak(first + 5, first + Recording::Windows(shotAt - 0.05));
    const float layered = r.MaxPeak(first + Recording::Windows(shotAt + 0.05),
                                    first + Recording::Windows(shotAt + 0.15));
    EXPECT_GT(layered, alone * 1.3f) << "alone " << alone << " layered " << layered;
    EXPECT_EQ(r.MaxPeak(last, static_cast<int>(r.peaks.size())), 0.f);
    EXPECT_LE(last - first, Recording::Windows(shotAt + 0.35));
}

}  // namespace
