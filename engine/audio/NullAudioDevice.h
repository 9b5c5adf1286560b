#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceSlots.h"

namespace engine {

// The device used when no sound can be heard (headless runs, machines without output). It
// mixes nothing, but keeps each voice's play position from the time it is given, so
// IsPlaying answers as a real device would: a one-shot clip plays for its length divided by
// its pitch, a looping one until stopped.
class NullAudioDevice : public AudioDevice {
public:
    bool isNull() const override { return true; }
    std::string name() const override { return "null"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain,
              float pitch) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Update(float realDeltaSeconds) override;

    // Seconds into its clip that `voice` has played (0 when stopped); for tests.
    double Position(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        double length = 0.0;
        float pitch = 1.f;
        bool loop = false;
        bool playing = false;
    };
    VoiceSlots<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
