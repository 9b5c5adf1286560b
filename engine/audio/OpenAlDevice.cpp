/*
 * Plays clips through OpenAL, mapping each voice to a source and each clip to a buffer shared by
 * the voices that play it. Open acquires the device and context, and the destructor releases them
 * in reverse. Voices hold their clip strongly while the buffer cache holds it weakly, so Update
 * can delete a buffer once its clip has expired. OpenAL calls act on the current context, so
 * methods select this device's own before using sources or buffers.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure releases what was acquired so far: the context if there is one, then the device
    // it was made on.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the audio device opened but refused a mixing context";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name_ = name ? name : "OpenAL";
    alDistanceModel(AL_NONE);  // every sound is heard at its own volume, wherever it plays
}

OpenAlDevice::~OpenAlDevice() {
    MakeCurrent();
    voices_.ForEach([](Voice& v) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    });
    // Buffers follow the sources because OpenAL refuses to delete a buffer that is still attached
    // to one.
    for (auto& [id, b] : buffers_)
        alDeleteBuffers(1, &b.buffer);
    // A context must not be current when it is destroyed, so it is released first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

VoiceId OpenAlDevice::CreateVoice() {
    MakeCurrent();
    // Clears any earlier error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources
    // A relative source at the origin sits on the listener and stays there if the listener moves.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    // OpenAL caps a source's gain at 1 by default; this moves the cap to the mixer's loudest
    // level.
    alSourcef(source, AL_MAX_GAIN, AudioMixer::DecibelsToGain(AudioMixer::kMaxDb));
    return voices_.Add(Voice{source, nullptr});
}

void OpenAlDevice::DestroyVoice(VoiceId voice) {
    const Voice* v = voices_.Get(voice);
    if (!v) return;
    MakeCurrent();
    alSourceStop(v->source);
    alDeleteSources(1, &v->source);
    // Freed last, because this resets the slot that v points into.
    voices_.Free(voice);
}

// Returns the cached buffer for the clip's id, or uploads the samples on first use. 0 means OpenAL
// could not make or fill the buffer; nothing is cached then, so the next play tries again.
unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.buffer;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& data = clip->data();
    // The size is passed in bytes, not samples, and any channel count other than 2 is uploaded as
    // mono.
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(data[0])), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // OpenAL has copied the samples, and the weak reference lets the clip be released by its
    // owners.
    buffers_.emplace(clip->id(), Buffer{buffer, clip});
    return buffer;
}

void OpenAlDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain,
                        float pitch) {
    Voice* v = voices_.Get(voice);
    if (!v) return;
    MakeCurrent();
    // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the voice is stopped first.
    alSourceStop(v->source);
    if (!clip) return;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Replaces the old clip only once the source has left its buffer; dropping it earlier could
    // expire a buffer still attached.
    v->clip = std::move(clip);
    SetLoop(voice, loop);
    SetGain(voice, gain);
    SetPitch(voice, pitch);
    alSourceRewind(v->source);
    alSourcePlay(v->source);
    // A sound started during a pause is held at once and begins when SetPaused(false) finds it
    // paused.
    if (paused_) alSourcePause(v->source);
}

void OpenAlDevice::Stop(VoiceId voice) {
    if (const Voice* v = voices_.Get(voice)) {
        MakeCurrent();
        alSourceStop(v->source);
    }
}

void OpenAlDevice::SetGain(VoiceId voice, float gain) {
    if (const Voice* v = voices_.Get(voice)) {
        MakeCurrent();
        // NaN needs its own test because std::max would return it. There is no upper clamp here;
        // AL_MAX_GAIN limits the result.
        alSourcef(v->source, AL_GAIN, std::isnan(gain) ? 0.f : std::max(gain, 0.f));
    }
}

void OpenAlDevice::SetPitch(VoiceId voice, float pitch) {
    if (const Voice* v = voices_.Get(voice)) {
        MakeCurrent();
        alSourcef(v->source, AL_PITCH,
                  std::isnan(pitch) ? 1.f : std::clamp(pitch, kMinPitch, kMaxPitch));
    }
}

void OpenAlDevice::SetLoop(VoiceId voice, bool loop) {
    if (const Voice* v = voices_.Get(voice)) {
        MakeCurrent();
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

bool OpenAlDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = voices_.Get(voice);
    if (!v) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;  // only SetPaused pauses a source
}

void OpenAlDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    MakeCurrent();
    voices_.ForEach([paused](Voice& v) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Acting on the source's state keeps stopped and finished voices silent on resume.
        if (paused && state == AL_PLAYING)
            alSourcePause(v.source);
        else if (!paused && state == AL_PAUSED)
            alSourcePlay(v.source);  // a paused source goes on from where it was held
    });
}

void OpenAlDevice::Update(float /*realDeltaSeconds*/) {
    MakeCurrent();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // A voice keeps its clip alive, so an expired clip means no voice still has this buffer
        // attached.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
