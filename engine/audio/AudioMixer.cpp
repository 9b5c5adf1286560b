/*
 * Keeps groups in creation order and a table that maps parameter names to groups. Setting a
 * parameter only stores decibels in its group; the group turns them into a gain when asked,
 * through the conversions at the end.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name)
    : name_(std::move(name)), master_(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
    groups_.push_back(master_);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : master_);
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    // Refusing a taken name keeps each parameter tied to one group. A group may still be exposed
    // under several names, which then share one volume.
    if (!group || Find(parameter)) return false;
    exposed_.push_back({std::move(parameter), std::move(group)});
    return true;
}

// The pointer leads into the vector, so it must not be kept across a later ExposeVolume.
const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const auto& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    const Exposed* e = Find(parameter);
    if (!e || std::isnan(dB)) return false;
    e->group->SetVolumeDb(dB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    dB = e->group->volumeDb();
    return true;
}

float AudioMixer::DecibelsToGain(float dB) {
    // Exactly -80 dB gives 0, not the 0.0001 of the formula; -20 dB gives 0.1.
    if (!(dB > kSilenceDb)) return 0.f;  // NaN counts as silence
    return std::pow(10.f, std::min(dB, kMaxDb) / 20.f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0.f)) return kSilenceDb;
    // Only the lower end is limited: a gain of 100 yields 40 dB, above kMaxDb.
    return std::max(20.f * std::log10(gain), kSilenceDb);
}

}  // namespace engine
