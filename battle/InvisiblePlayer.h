#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The invisibility power-up on the player's character. Only the flag the AI's strikes read so
// far; the toggle routine and the see-through look come with the power-ups.
class InvisiblePlayer : public engine::Component {
public:
    static inline engine::Ref<InvisiblePlayer> Instance;
    bool isInVisible = false;
};
