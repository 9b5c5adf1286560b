#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioDevice::Voice* NullAudioDevice::Get(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
    return &voices_[voice - 1];
}

const NullAudioDevice::Voice* NullAudioDevice::Get(VoiceId voice) const {
    return const_cast<NullAudioDevice*>(this)->Get(voice);
}

VoiceId NullAudioDevice::CreateVoice() {
    VoiceId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        voices_.emplace_back();
        id = static_cast<VoiceId>(voices_.size());
    }
    voices_[id - 1] = Voice{};
    voices_[id - 1].used = true;
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        *v = Voice{};
        free_.push_back(voice);
    }
}

void NullAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                           float /*gain*/, float pitch) {
    Voice* v = Get(voice);
    if (!v) return;
    v->length = clip ? clip->length() : 0.0;
    v->clip = std::move(clip);
    v->loop = loop;
    v->position = 0.0;
    v->playing = v->clip != nullptr;
    SetPitch(voice, pitch);
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->playing = false;
        v->position = 0.0;
    }
}

void NullAudioDevice::SetGain(VoiceId, float) {}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Get(voice))
        v->pitch = std::isnan(pitch) ? 1.f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice)) v->loop = loop;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v && v->playing;
}

double NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v && v->playing ? v->position : 0.0;
}

void NullAudioDevice::Update(float realDeltaSeconds) {
    if (!(realDeltaSeconds > 0.f)) return;
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        v.position += static_cast<double>(realDeltaSeconds) * v.pitch;
        if (v.position < v.length) continue;
        if (v.loop && v.length > 0.0) {
            v.position = std::fmod(v.position, v.length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

}  // namespace engine
