#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// The camera pivot that sits on the player's character; the battle controller sets Player
// before it switches the pivot on.
class CamAssistant : public engine::Component {
public:
    engine::Transform* Player = nullptr;
};
