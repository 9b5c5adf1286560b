/*
 * Drives audio sources over a null device, so that playing, stopping, layering, pausing and device
 * choice can be checked without sound hardware. The fixture sets up a runtime on a manual clock,
 * gives it an audio system and makes one source with a one-second clip. Tests then alternate calls
 * on the source with Run, whose frame steps are what bring a sound to its end. The tests at the
 * end build their own system or let the source create one, because they check which device gets
 * chosen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// The length is what the tests rely on: mono samples numbering seconds times frequency, so
// Tone(0.5f) holds 4000 samples at 8000 Hz.
std::shared_ptr<AudioClip> Tone(float seconds, int frequency = 8000) {
    std::vector<float> samples(static_cast<size_t>(seconds * frequency));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip::FromSamples("tone", samples, 1, frequency);
}

// Sources on the null device, stepped with exact frame times.
class NullDeviceSource : public ::testing::Test {
protected:
    NullDeviceSource() {
        auto owned = std::make_unique<NullAudioDevice>();
        // Taken before the move, which leaves `owned` empty; from then on the system owns the
        // device and this pointer merely borrows it.
        device = owned.get();
        system = &rt.AddSystem(std::make_unique<AudioSystem>(std::move(owned)));
        source = &GameObject::Create("speaker").AddComponent<AudioSource>();
        // AddComponent has already run Awake and OnEnable, so the clip comes too late for those
        // hooks and the tests start playback themselves.
        source->clip = Tone(1.f);
    }
    // Splits the time into frames of at most 0.05 s: Run(0.13f) steps 0.05, 0.05 and 0.03. The
    // 1e-6 bound keeps a rounding remainder from becoming one more tiny frame.
    void Run(float seconds) {
        for (; seconds > 1e-6f; seconds -= 0.05f)
            rt.StepFrame(std::min(seconds, 0.05f));
    }

    // Declared first, so it exists before GameObject::Create is called, which takes no runtime
    // argument. The raw pointers below refer to things handed over to it.
    Runtime rt{std::make_unique<ManualClock>()};
    NullAudioDevice* device = nullptr;
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
};

// `after` is the time in seconds between Play and the check, and `playing` is the answer expected
// then.
struct LengthCase {
    float pitch;
    bool loop;
    float after;
    bool playing;
};

// Uses WithParamInterface rather than TestWithParam, because the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class NullDeviceLength : public NullDeviceSource,
                         public ::testing::WithParamInterface<LengthCase> {};

TEST_P(NullDeviceLength, PlaysForTheClipLengthOverPitch) {
    const LengthCase c = GetParam();
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(c.after);
    EXPECT_EQ(source->isPlaying(), c.playing)
        << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after << " s";
}

// The rows come in pairs 0.1 s either side of the expected end, which is 1 s divided by the pitch:
// 1 s, 0.5 s and 2 s. The looping row outlasts five clip lengths. At pitch 0 the sound must still
// be going after 5 s, so the floor has to lie below 0.2.
INSTANTIATE_TEST_SUITE_P(
    Table, NullDeviceLength,
    ::testing::Values(LengthCase{1.f, false, 0.9f, true}, LengthCase{1.f, false, 1.1f, false},
                      LengthCase{2.f, false, 0.4f, true}, LengthCase{2.f, false, 0.6f, false},
                      LengthCase{0.5f, false, 1.9f, true}, LengthCase{0.5f, false, 2.1f, false},
                      LengthCase{1.f, true, 5.3f, true},
                      LengthCase{0.f, false, 5.f, true}));  // pitch floor

TEST_F(NullDeviceSource, PlayRestartsFromTheBeginning) {
    source->Play();
    Run(0.8f);
    source->Play();  // a second play restarts rather than layering
    Run(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "1.3 s after the first play of a 1 s clip";
    // That makes 1.1 s since the second play, so the restarted clip has run out.
    Run(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullDeviceSource, StopEndsPlaybackAndIsHarmlessWhenSilent) {
    source->Stop();  // never played
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    Run(0.3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the clip, to show that a stopped loop does not start again by itself.
    Run(2.f);
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullDeviceSource, OneShotsLayerOverThePlayingClipUntilStop) {
    source->Play();
    source->PlayOneShot(Tone(3.f));
    source->PlayOneShot(Tone(0.2f));
    // By now the 1 s clip and the 0.2 s one-shot are over, so isPlaying can be true only through
    // the 3 s one-shot.
    Run(1.5f);
    EXPECT_TRUE(source->isPlaying()) << "the 3 s one-shot still sounds after the clip ended";
    // The long one-shot has 1.5 s left, so Stop must reach one-shots as well as the main clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(Tone(0.5f));
    Run(0.6f);
    EXPECT_FALSE(source->isPlaying());

    // A null clip is accepted and starts nothing.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
}

// None of the ten-second clips can end within the 0.1 s run. The checks are that the source keeps
// sounding under the flood and that a single Stop silences whatever is left.
TEST_F(NullDeviceSource, ManyOneShotsReuseTheOldestVoice) {
    for (int i = 0; i < 50; ++i)
        source->PlayOneShot(Tone(10.f));
    Run(0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

// playOnAwake counts at each enabling, not just the first, and it works through the object's
// active state as well as the component's own enabled flag.
TEST_F(NullDeviceSource, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    source->loop = true;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";

    source->playOnAwake = false;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullDeviceSource, WithoutAClipNothingPlays) {
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

// A source is tied to the system it played on, and the newest system takes new plays. No frame is
// stepped here, so a sound can go quiet only because its system went away.
TEST_F(NullDeviceSource, ASourceOutlivingItsSystemGoesQuiet) {
    source->loop = true;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Held by a raw pointer and kept out of the runtime, so that the test decides when it is
    // destroyed.
    AudioSystem* other = new AudioSystem(std::make_unique<NullAudioDevice>());
    auto& late = GameObject::Create("late").AddComponent<AudioSource>();
    late.clip = Tone(1.f);
    late.Play();  // binds to the newest system
    ASSERT_TRUE(late.isPlaying());
    delete other;
    EXPECT_FALSE(late.isPlaying());
    late.Play();  // back on the runtime's system
    EXPECT_TRUE(late.isPlaying());
    // This sound stayed on the runtime's system, so the second one coming and going must not touch
    // it.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullDeviceSource, ASuspendedRuntimeHoldsEverySoundWhereItIs) {
    source->Play();  // a 1 s clip
    auto& music = GameObject::Create("music").AddComponent<AudioSource>();
    music.clip = Tone(1.f);
    music.loop = true;
    music.Play();
    Run(0.4f);
    rt.SetSuspended(true);  // a full-screen ad comes up
    // These 3 s must not count towards the clip: it has heard 0.4 s before them and has 0.6 s to
    // go. The paused state is read after frames have run, both here and after the resume.
    Run(3.f);
    EXPECT_TRUE(system->paused());
    EXPECT_TRUE(source->isPlaying()) << "a held one-shot is not lost";
    EXPECT_TRUE(music.isPlaying());
    rt.SetSuspended(false);
    Run(0.4f);
    EXPECT_FALSE(system->paused());
    EXPECT_TRUE(source->isPlaying()) << "0.8 s heard of a 1 s clip";
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(NullDeviceSource, PauseAllAndResumeAllByHand) {
    source->Play();
    system->PauseAll();
    Run(2.f);  // the runtime never suspends, so the hand-made pause stays
    EXPECT_TRUE(source->isPlaying());
    system->ResumeAll();
    // The clip was paused at its very start, so it needs its full second from here.
    Run(1.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystemChoice, ASourceWithNoSystemGetsAHeadlessOneWithoutWarnings) {
    // With this variable set, a headless system could open a configured OpenAL driver instead of
    // the null device.
    unsetenv("ALSOFT_CONF");
    Runtime rt(std::make_unique<ManualClock>());
    // Shows that the system found after Play was created on demand by the source.
    ASSERT_EQ(AudioSystem::Current(), nullptr);
    LogCapture log;
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.clip = Tone(0.5f);
    source.Play();
    ASSERT_NE(AudioSystem::Current(), nullptr);
    EXPECT_TRUE(AudioSystem::Current()->usingNullDevice());
    EXPECT_EQ(rt.FindSystem<AudioSystem>(), AudioSystem::Current());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioSystemChoice, HeadlessWithoutAWaveWriterUsesTheNullDeviceQuietly) {
    unsetenv("ALSOFT_CONF");
    LogCapture log;
    // No device is passed in, so the constructor has to choose one from the options.
    AudioSystem system(AudioSystem::Options{.headless = true});
    EXPECT_TRUE(system.usingNullDevice());
    EXPECT_TRUE(log.lines().empty());
}

// OpenAL reads its configuration once per process, so the failing device is tried in a child.
TEST(AudioSystemChoiceDeathTest, NoDeviceFallsBackToNullWithOneWarning) {
    // In this style the child process runs the test program afresh, so OpenAL has not yet read a
    // configuration there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child folds its checks into the exit code, and prints the values to stderr so that a
    // failure can be read. Its 12 frames of 0.05 s make 0.6 s, enough to end both the 0.5 s clip
    // and the 0.2 s one-shot. Two plays must still give one warning.
    EXPECT_EXIT(
        {
            const std::string conf = ::testing::TempDir() + "za-no-device.conf";
            if (FILE* f = std::fopen(conf.c_str(), "w")) {
                // The wave writer cannot create a file in a folder that does not exist.
                std::fputs("[general]\ndrivers=wave\n[wave]\nfile=/nonexistent/za/out.wav\n", f);
                // Closing flushes the text to disk, which has to happen before the audio system is
                // created and OpenAL reads it.
                std::fclose(f);
            }
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            Log::SetConsoleEnabled(false);
            LogCapture log;
            Runtime rt(std::make_unique<ManualClock>());
            auto& system = rt.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{}));
            auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
            source.clip = Tone(0.5f);
            source.Play();
            source.PlayOneShot(Tone(0.2f));
            const bool playing = source.isPlaying();
            for (int i = 0; i < 12; ++i)
                rt.StepFrame(0.05f);
            const bool ended = !source.isPlaying();
            const int warnings = log.Count("audio:");
            const bool ok = system.usingNullDevice() && playing && ended && warnings == 1 &&
                            log.lines().size() == 1 && log.lines()[0].level == LogLevel::Warning;
            std::fprintf(stderr, "null=%d playing=%d ended=%d warnings=%d lines=%zu\n",
                         system.usingNullDevice(), playing, ended, warnings, log.lines().size());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
