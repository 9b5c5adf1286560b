/*
 * Checks that audio clips come out right both from WAV files on disk and from float samples in
 * memory. The file tests write their input into a scratch directory that the fixture makes before
 * each test and removes after it, then load it back and compare the result or the error text. The
 * in-memory test needs no fixture and covers clamping, partial frames and refused shapes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

// A plain 16-bit PCM WAV file, written by hand so the test does not lean on the reader's library.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int channels, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Copies the integer's bytes as they lie in memory, so the header is valid WAV only on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipFiles : public ::testing::Test {
protected:
    AudioClipFiles() {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("zorbul-clip-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~AudioClipFiles() override {
        // With an error code, a failed removal does not throw, which in a destructor would end the
        // process.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_F(AudioClipFiles, LoadsSamplesRateAndChannels) {
    std::vector<std::int16_t> stereo;
    // The channels get different slopes, so swapped or merged channels would show. The largest
    // value, 2204 * 7 = 15428, still fits 16 bits.
    for (int i = 0; i < 2205; ++i) {
        stereo.push_back(static_cast<std::int16_t>(i * 7));
        stereo.push_back(static_cast<std::int16_t>(-i * 3));
    }
    WriteWav(dir / "chime.wav", stereo, 2, 22050);
    std::string error;
    auto clip = AudioClip::Load(dir / "chime.wav", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "chime");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    EXPECT_EQ(clip->data(), stereo);
}

TEST_F(AudioClipFiles, BadFilesGiveAReasonNamingTheFile) {
    // 300 samples make 100 whole frames of three, so the channel count is the only thing wrong.
    WriteWav(dir / "surround.wav", std::vector<std::int16_t>(300), 3, 22050);
    std::ofstream(dir / "noise.wav") << "this is not a sound";
    // At one sample a second, 700 samples last longer than any sound the game plays.
    WriteWav(dir / "endless.wav", std::vector<std::int16_t>(700), 1, 1);
    // A FIFO would block the reader for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
    for (const char* name :
         {"missing.wav", "surround.wav", "noise.wav", "endless.wav", "fifo.wav"}) {
        // Fresh for each file, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_EQ(AudioClip::Load(dir / name, &error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::Load(dir / "surround.wav", &error), nullptr);
    EXPECT_NE(error.find("3 channels"), std::string::npos) << error;
}

TEST(AudioClip, FromSamplesClipsAndRejectsBadShapes) {
    auto clip = AudioClip::FromSamples("s", {0.f, 1.f, -1.f, 2.f, -3.f, NAN}, 1, 100);
    ASSERT_NE(clip, nullptr);
    // Full scale is 32767 both ways, so -1 gives -32767 rather than -32768; NaN becomes silence.
    EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0}));
    EXPECT_NEAR(clip->length(), 0.06f, 1e-6f);

    // Three samples make one whole stereo frame; the odd one is dropped.
    auto stereo = AudioClip::FromSamples("s", {0.f, 0.f, 0.f}, 2, 100);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples(), 1);

    std::string error;
    EXPECT_EQ(AudioClip::FromSamples("s", {0.f}, 2, 100, &error), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("s", {0.f}, 0, 100, &error), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("s", {0.f}, 1, 0, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Equal name and content still give separate ids.
    EXPECT_NE(AudioClip::FromSamples("a", {0.f}, 1, 1)->id(),
              AudioClip::FromSamples("a", {0.f}, 1, 1)->id());
}

}  // namespace
