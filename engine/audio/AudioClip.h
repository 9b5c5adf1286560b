#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A piece of sound held in memory as interleaved 16-bit samples, mono or stereo. Clips are
// shared (std::shared_ptr) between the sources that play them; the audio device uploads a clip
// the first time it is played and frees its copy once the last reference is gone.
class AudioClip {
public:
    static constexpr int kMaxSeconds = 600;

    // Reads a WAV, OGG Vorbis or FLAC file (anything libsndfile reads). Returns nullptr and sets
    // `error` (when given) to a one-line reason when the file is missing, not a regular file,
    // unreadable, empty, longer than kMaxSeconds or has more than two channels.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path,
                                           std::string* error = nullptr);
    // Makes a clip from interleaved samples in [-1, 1] (values outside are clipped). Returns
    // nullptr and sets `error` when channels is not 1 or 2, the rate is not positive or there
    // are no whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  const std::vector<float>& samples, int channels,
                                                  int frequency, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }                                // frames per second
    int samples() const { return static_cast<int>(data_.size()) / channels_; }  // frames
    float length() const { return static_cast<float>(samples()) / frequency_; }  // seconds
    const std::vector<std::int16_t>& data() const { return data_; }
    // Unique for the life of the process (never reused), so devices can key caches by it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);

private:
    std::string name_;
    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
    std::uint64_t id_;
};

}  // namespace engine
