#include "combat/AudioManager.h"

void AudioManager::PlaySound(const std::string& /*_name*/) {
    // No sound table yet: every name is unknown, which is silent by design.
}
