/*
 * Picks the output device, keeps track of the current system and drives the registered sources.
 * Sources enter the list through Register on their first play. Each frame BeginFrame passes
 * suspension changes and elapsed time to the device, then LateFrame has the sources send their
 * settings.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice> OpenDevice(AudioSystem::Options options) {
    if (options.headless && !AudioSystem::WaveWriterConfigured())
        return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto device = OpenAlDevice::Open(&error)) return device;
    Log::Warning("audio: " + error + "; the game runs on without sound");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace

AudioSystem::AudioSystem(Options options) : AudioSystem(OpenDevice(options)) {}

// previous_ takes the old current_ before the body replaces it, so a system made inside another
// hands back to the outer one when destroyed. A null argument becomes a null device, so device_
// can be used unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : previous_(current_),
      device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    current_ = this;
}

AudioSystem::~AudioSystem() {
    // Sources may outlive us (a test's system made inside a runtime); they forget their voices
    // and would pick the next system up on their next play.
    for (AudioSource* s : sources_)
        s->Detach();
    sources_.clear();
    // The device goes only after every source has dropped its voice ids, which have no meaning
    // without it.
    device_.reset();
    if (current_ == this) current_ = previous_;
}

AudioSystem& AudioSystem::Ensure() {
    if (current_) return *current_;
    // The constructor sets current_, so the next call returns this same system instead of adding
    // another.
    return Runtime::Get().AddSystem(std::make_unique<AudioSystem>(Options{.headless = true}));
}

bool AudioSystem::WaveWriterConfigured() {
    const char* conf = std::getenv("ALSOFT_CONF");
    return conf && *conf;
}

void AudioSystem::Register(AudioSource* source) {
    sources_.push_back(source);
}

// Fills the gap with the last entry, so order is not kept: removing A from A, B, C leaves C, B. A
// source that is not listed is ignored.
void AudioSystem::Unregister(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end()) {
        *it = sources_.back();
        sources_.pop_back();
    }
}

void AudioSystem::PauseAll() {
    paused_ = true;
    device_->SetPaused(true);
}

void AudioSystem::ResumeAll() {
    paused_ = false;
    device_->SetPaused(false);
}

void AudioSystem::BeginFrame() {
    // Follows the runtime's suspension as it changes, so a pause asked for by hand stays.
    if (const Runtime* rt = Runtime::TryGet(); rt && rt->suspended() != sawSuspended_) {
        sawSuspended_ = rt->suspended();
        sawSuspended_ ? PauseAll() : ResumeAll();
    }
    // Unscaled time keeps sound lengths independent of the game's time scale.
    device_->Update(Time::unscaledDeltaTime());
}

void AudioSystem::LateFrame() {
    for (AudioSource* s : sources_)
        s->Sync();
}

}  // namespace engine
