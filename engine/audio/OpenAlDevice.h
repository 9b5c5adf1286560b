#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceSlots.h"

// OpenAL's handle types (ALCdevice, ALCcontext), kept out of this header so that only this
// file's .cpp sees OpenAL.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// The real device: OpenAL Soft's default output (or whatever ALSOFT_CONF selects, such as the
// wave writer that records the mix to a file). Every voice is one OpenAL source, unpositioned
// (2D); a clip is uploaded into an OpenAL buffer the first time it is played and freed once
// no one holds the clip any more.
class OpenAlDevice : public AudioDevice {
public:
    // nullptr, with `error` set, when no output device or context can be opened.
    static std::unique_ptr<OpenAlDevice> Open(std::string* error = nullptr);
    ~OpenAlDevice() override;

    bool isNull() const override { return false; }
    std::string name() const override { return name_; }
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

    int bufferCount() const { return static_cast<int>(buffers_.size()); }

private:
    OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void MakeCurrent() const;

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer attached to `source` alive
    };
    struct Buffer {
        unsigned buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::string name_;
    VoiceSlots<Voice> voices_;
    bool paused_ = false;
    std::unordered_map<std::uint64_t, Buffer> buffers_;  // by clip id
};

}  // namespace engine
