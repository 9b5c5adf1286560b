#pragma once

#include <memory>
#include <string>

namespace engine {

// One bus of an AudioMixer. A source routed to a group is heard at its own volume times the
// gain of the group and of every group above it up to the master. Groups are made by their
// mixer and shared with the sources that output to them, so a source never points at a freed
// group.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_.get(); }

    // This group's own volume in decibels; -80 and below is silence.
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float dB);
    // Linear gain of this group and everything above it.
    float gain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.f;
};

}  // namespace engine
