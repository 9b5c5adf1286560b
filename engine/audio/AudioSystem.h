#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

// Owns the audio device and keeps every AudioSource's voices in step with it. Add one to the
// Runtime at start-up; a source played while none exists adds a headless one itself, so scenes
// built in tests need no set-up.
//
// Which device is used:
//  - not headless: OpenAL Soft's default output. When none can be opened the null device
//    takes over, one warning line is logged and the game runs on silently;
//  - headless: the null device, unless ALSOFT_CONF is set. That file selects OpenAL Soft's
//    backend (for instance the wave writer, which records the real mix to a file), so a
//    headless run with it set mixes for real.
// While the runtime is suspended (a full-screen ad is up) every voice is held where it is and
// goes on once the runtime resumes; PauseAll and ResumeAll do the same on demand.
// Per frame: BeginFrame tells the device how much real time passed (the null device moves its
// play positions); LateFrame pushes each source's volume, pitch, loop flag and mixer gain to its
// voices and frees finished one-shot voices. Main loop only.
class AudioSystem : public System {
public:
    struct Options {
        bool headless = false;
    };

    explicit AudioSystem(Options options);
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);  // a given device (tests)
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently made system that still exists, or nullptr.
    static AudioSystem* Current() { return current_; }
    // Current(), or a headless system added to the current Runtime.
    static AudioSystem& Ensure();
    // True when ALSOFT_CONF names a configuration for OpenAL Soft.
    static bool WaveWriterConfigured();

    AudioDevice& device() { return *device_; }
    bool usingNullDevice() const { return device_->isNull(); }

    // Holds every playing sound where it is, or lets them all go on.
    void PauseAll();
    void ResumeAll();
    bool paused() const { return paused_; }

    void BeginFrame() override;
    void LateFrame() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    static inline AudioSystem* current_ = nullptr;
    AudioSystem* previous_ = nullptr;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    bool sawSuspended_ = false;  // the runtime's suspension at the last frame
};

}  // namespace engine
