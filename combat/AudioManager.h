#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Plays the game's sounds by name. Only what the fighters call so far; the sound table, the
// random groups and the mixer set-up come with the audio manager itself.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    // Plays the first sound named `_name`; an unknown name does nothing.
    void PlaySound(const std::string& _name);
};
