#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A tree of groups under a master group, with named float parameters exposed to the game. An
// exposed parameter is the volume of one group in decibels: SetFloat("Music", -20) turns the
// group it names down by 20 dB, which every source routed to that group or below it hears
// from the next frame on (sources started later hear it at once).
//
// Decibels map to gain as 10^(dB/20); -80 dB and below is silence (gain 0), and values are
// capped at +20 dB. A NaN is refused.
class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return master_; }

    // A new group under `parent` (the master when null). Names need not be unique, but
    // FindGroup returns the first one made.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposes the volume of `group` as `parameter`. False (and nothing changes) when the name is
    // already exposed or the group is null.
    bool ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False, and nothing changes, when no parameter has that name or the value is NaN.
    bool SetFloat(std::string_view parameter, float dB);
    // False, and `dB` untouched, when no parameter has that name.
    bool GetFloat(std::string_view parameter, float& dB) const;

    static float DecibelsToGain(float dB);
    static float GainToDecibels(float gain);  // 0 gives kSilenceDb

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* Find(std::string_view parameter) const;

    std::string name_;
    std::shared_ptr<AudioMixerGroup> master_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // master first
    std::vector<Exposed> exposed_;
};

}  // namespace engine
