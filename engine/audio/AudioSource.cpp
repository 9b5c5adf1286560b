/*
 * Turns a source's fields into device calls on one lasting voice for clip and a short list of
 * one-shot voices. The first Play or PlayOneShot binds the source to a system through Device();
 * before that Stop, isPlaying and the destructor have nothing to undo. From then on Sync carries
 * later field changes to the voices and reaps finished one-shots, until the destructor unregisters
 * the source or Detach cuts it loose.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
    if (!system_) return;
    AudioDevice& device = system_->device();
    if (voice_) device.DestroyVoice(voice_);
    for (const OneShot& s : oneShots_)
        device.DestroyVoice(s.voice);
    // The system keeps a raw pointer to this source, so it must be removed before the source's
    // memory goes.
    system_->Unregister(this);
}

AudioDevice* AudioSource::Device() {
    if (!system_) {
        system_ = &AudioSystem::Ensure();
        system_->Register(this);
    }
    return &system_->device();
}

// Makes no device calls, because the system destroys the device and its voices right afterwards.
// Clearing system_ makes the next play register again.
void AudioSource::Detach() {
    system_ = nullptr;
    voice_ = 0;
    oneShots_.clear();
}

float AudioSource::EffectiveGain() const {
    // NaN is tested first because std::clamp would let it through. A volume of 1.5 counts as 1, so
    // a group gain of 0.5 gives 0.5.
    const float v = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    return outputAudioMixerGroup ? v * outputAudioMixerGroup->gain() : v;
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice* device = Device();
    if (!voice_) voice_ = device->CreateVoice();
    if (!voice_) return;
    // The sent values are remembered so that Sync calls the device only for what has changed
    // since.
    sentGain_ = EffectiveGain();
    sentPitch_ = pitch;
    sentLoop_ = loop;
    device->Play(voice_, clip, loop, sentGain_, pitch);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioDevice* device = Device();
    VoiceId voice = 0;
    if (oneShots_.size() >= kMaxOneShots) {
        // The oldest layer gives way rather than the new sound going unheard.
        voice = oneShots_.front().voice;
        // The freed voice goes to the new sound, whose entry is added at the back, so the front
        // stays the oldest.
        oneShots_.erase(oneShots_.begin());
    } else {
        voice = device->CreateVoice();
    }
    if (!voice) return;
    // Unlike volume, the scale has no upper limit: 2 at an effective gain of 0.4 plays at 0.8.
    const float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
    oneShots_.push_back({voice, scale});
    device->Play(voice, std::move(oneShot), false, EffectiveGain() * scale, pitch);
}

void AudioSource::Stop() {
    if (!system_) return;
    AudioDevice& device = system_->device();
    if (voice_) device.Stop(voice_);
    // One-shot voices are given up here, while voice_ is only stopped and serves the next Play.
    for (const OneShot& s : oneShots_)
        device.DestroyVoice(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    const AudioDevice& device = system_->device();
    if (voice_ && device.IsPlaying(voice_)) return true;
    for (const OneShot& s : oneShots_)
        if (device.IsPlaying(s.voice)) return true;
    return false;
}

// Needs system_ to be set, which holds for every source in the system's list.
void AudioSource::Sync() {
    AudioDevice& device = system_->device();
    const float gain = EffectiveGain();
    if (voice_ && device.IsPlaying(voice_)) {
        if (gain != sentGain_) device.SetGain(voice_, gain);
        if (pitch != sentPitch_) device.SetPitch(voice_, pitch);
        if (loop != sentLoop_) device.SetLoop(voice_, loop);
        sentGain_ = gain;
        sentPitch_ = pitch;
        sentLoop_ = loop;
    }
    for (size_t i = 0; i < oneShots_.size();) {
        const OneShot& s = oneShots_[i];
        if (!device.IsPlaying(s.voice)) {
            device.DestroyVoice(s.voice);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase moved the next entry into index i, so i must not advance.
            continue;
        }
        device.SetGain(s.voice, gain * s.volumeScale);
        ++i;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
