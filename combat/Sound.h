#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

// One named entry of the audio manager's tables: a clip, the mixer group it plays through and
// how loud, how fast and whether it loops. The manager gives each entry its own source at
// start, so an entry never overlaps itself: playing it again restarts it.
class Sound {
public:
    std::string name;  // the key callers use; compared exactly
    std::shared_ptr<engine::AudioClip> clip;
    std::shared_ptr<engine::AudioMixerGroup> mixer;
    float volume = 0.7f;
    float pitch = 1.f;
    bool loop = false;
    engine::Ref<engine::AudioSource> source;

    // Keeps `source` and gives it the clip, the output group and the loop flag.
    void SetSource(engine::AudioSource& source);
    // Volume and pitch are read at every play, then the clip starts from its beginning.
    void Play();
    void Stop();
};
