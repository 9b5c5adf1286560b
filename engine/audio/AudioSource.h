#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips on its object. Sounds are not positioned: every source is heard at its own volume
// times the gain of its output group (and the groups above it).
//
// Play() starts `clip` from its first sample, restarting it if it was playing, so a source never
// overlaps itself; PlayOneShot() layers a clip over whatever the source plays, on a voice of its
// own. Stop() silences both. Changes to volume, pitch, loop and the mixer reach a playing sound
// by the end of the frame. Disabling the source (or its object) stops it; enabling it plays
// `clip` again when playOnAwake is set.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the output
    bool loop = false;
    float volume = 1.f;  // 0 to 1
    float pitch = 1.f;   // playback speed; kept within AudioDevice::kMinPitch..kMaxPitch
    bool playOnAwake = true;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
    void Stop();
    bool isPlaying() const;

    // Linear gain the voice gets: volume times the output group's gain.
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    static constexpr size_t kMaxOneShots = 8;

    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioDevice* Device();  // registers with the current system on first use
    void Sync();            // called by the system once a frame
    void Detach();          // the system is going away: forget every voice

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float sentGain_ = -1.f;
    float sentPitch_ = -1.f;
    bool sentLoop_ = false;
};

}  // namespace engine
