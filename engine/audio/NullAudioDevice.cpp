/*
 * Simulates playback by advancing a position per voice in Update, with no samples read or mixed.
 * Play resets a voice, Update moves it on and ends or wraps it, and calls with an unknown voice id
 * have no effect.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioDevice::CreateVoice() {
    return voices_.Add(Voice{});
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
    voices_.Free(voice);
}

void NullAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                           float /*gain*/, float pitch) {
    Voice* v = voices_.Get(voice);
    if (!v) return;
    // The length is read before clip is moved from on the next line.
    v->length = clip ? clip->length() : 0.0;
    v->clip = std::move(clip);
    v->loop = loop;
    v->position = 0.0;
    // A null clip leaves the voice stopped, replacing whatever it was playing.
    v->playing = v->clip != nullptr;
    SetPitch(voice, pitch);
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = voices_.Get(voice)) {
        v->playing = false;
        v->position = 0.0;
    }
}

void NullAudioDevice::SetGain(VoiceId, float) {}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = voices_.Get(voice))
        v->pitch = std::isnan(pitch) ? 1.f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = voices_.Get(voice)) v->loop = loop;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = voices_.Get(voice);
    return v && v->playing;
}

double NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = voices_.Get(voice);
    return v && v->playing ? v->position : 0.0;
}

void NullAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
}

void NullAudioDevice::Update(float realDeltaSeconds) {
    // Written as a negated comparison so that a NaN delta is rejected along with zero and negative
    // ones.
    if (paused_ || !(realDeltaSeconds > 0.f)) return;
    voices_.ForEach([realDeltaSeconds](Voice& v) {
        if (!v.playing) return;
        v.position += static_cast<double>(realDeltaSeconds) * v.pitch;
        if (v.position < v.length) return;
        // A looping 2 second clip at position 1.5, moved on by 0.5 seconds at pitch 1.5, reaches
        // 2.25 and wraps to 0.25. An empty clip ends even when looping, since fmod by zero gives
        // NaN.
        if (v.loop && v.length > 0.0) {
            v.position = std::fmod(v.position, v.length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    });
}

}  // namespace engine
