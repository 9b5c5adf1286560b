/*
 * Builds clips from a sound file through libsndfile or from float samples in memory, both ending
 * as interleaved 16-bit data with a fresh id. Load and FromSamples check the channels, the rate
 * and that there is at least one frame, and on failure return null with a reason. The constructor
 * checks nothing, so direct callers must pass a nonzero channel count and rate, by which samples()
 * and length() divide.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Atomic, so clips made on different threads cannot share an id. Counting starts at 1.
std::atomic<std::uint64_t> nextClipId{1};

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      id_(nextClipId.fetch_add(1)) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
    // A FIFO or device in place of a sound would block or never end.
    std::error_code ec;
    // A missing path passes this test on purpose, so that sf_open fails and supplies the reason.
    // The error_code overloads keep filesystem errors from throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        SetError(error, path.string() + ": not a regular file");
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // There is no handle after a failed open; null asks libsndfile for the error of that open.
        SetError(error, path.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    // Stays null in every failing branch below, so they all reach the one sf_close.
    std::shared_ptr<AudioClip> clip;
    if (info.channels < 1 || info.channels > 2) {
        SetError(error, path.string() + ": " + std::to_string(info.channels) +
                            " channels (only mono and stereo are played)");
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        SetError(error, path.string() + ": holds no sound");
    } else if (info.frames > sf_count_t(kMaxSeconds) * info.samplerate) {
        // A header may claim any length; the game's sounds are short.
        SetError(error, path.string() + ": longer than " + std::to_string(kMaxSeconds) + " s");
    } else {
        std::vector<std::int16_t> data(static_cast<size_t>(info.frames) * info.channels);
        // Float files are scaled to full range rather than wrapped.
        sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        // Counts frames, not samples, and may return fewer than the header claimed.
        const sf_count_t read = sf_readf_short(file, data.data(), info.frames);
        if (read <= 0) {
            // The text must be fetched while the file is still open.
            SetError(error, path.string() + ": cannot read its samples: " + sf_strerror(file));
        } else {
            // Cuts the unread tail, which would play as silence: a stereo file claiming 1000
            // frames but giving 900 keeps 1800 samples.
            data.resize(static_cast<size_t>(read) * info.channels);
            clip = std::make_shared<AudioClip>(path.stem().string(), std::move(data), info.channels,
                                               info.samplerate);
        }
    }
    sf_close(file);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  const std::vector<float>& samples, int channels,
                                                  int frequency, std::string* error) {
    if (channels < 1 || channels > 2) {
        SetError(error, name + ": " + std::to_string(channels) + " channels (1 or 2 expected)");
        return nullptr;
    }
    if (frequency <= 0) {
        SetError(error, name + ": sample rate must be positive");
        return nullptr;
    }
    // Integer division drops an incomplete last frame: 7 stereo samples make 3 frames and the
    // seventh is ignored.
    const size_t frames = samples.size() / channels;
    if (frames == 0) {
        SetError(error, name + ": no samples");
        return nullptr;
    }
    std::vector<std::int16_t> data(frames * channels);
    for (size_t i = 0; i < data.size(); ++i) {
        float s = samples[i];
        if (!(s == s)) s = 0.f;  // NaN would become an arbitrary integer
        // Clamping first keeps the product inside 16 bits. The scale is symmetric, so -1 becomes
        // -32767, and 0.5 gives 16383.5, which rounds to 16384.
        data[i] = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

}  // namespace engine
