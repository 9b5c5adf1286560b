/*
 * Stores a group's volume in decibels and derives its gain on demand.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixerGroup::SetVolumeDb(float dB) {
    if (std::isnan(dB)) return;
    volumeDb_ = std::min(dB, AudioMixer::kMaxDb);
}

float AudioMixerGroup::gain() const {
    float g = 1.f;
    // Gains multiply up to the root: -20 dB under a -20 dB parent gives 0.01.
    for (const AudioMixerGroup* group = this; group; group = group->parent())
        g *= AudioMixer::DecibelsToGain(group->volumeDb_);
    return g;
}

}  // namespace engine
