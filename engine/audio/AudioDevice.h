#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// A handle to one playing channel of a device; 0 is "no voice".
using VoiceId = std::uint32_t;

// Where sources are mixed: OpenAL Soft, or the null device when no output exists. AudioSource
// drives it through AudioSystem; game code never sees a device. Main loop only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool isNull() const = 0;
    virtual std::string name() const = 0;

    // 0 when the device has no voice left (the sound is then skipped).
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Plays `clip` from its first sample; a voice that was playing starts over.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain,
                      float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds every voice where it is (a full-screen ad, a backgrounded app) or lets them go on.
    // A held voice still counts as playing; one played while held waits to be let go.
    virtual void SetPaused(bool paused) = 0;

    // Called once a frame with the real time that passed; the null device moves its play
    // positions, the real one frees the copies of clips nobody holds any more.
    virtual void Update(float realDeltaSeconds) = 0;

    // Pitch is kept inside what every backend accepts.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 4.f;
};

}  // namespace engine
