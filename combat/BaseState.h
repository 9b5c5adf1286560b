#pragma once

#include "combat/EnemyState.h"
#include "engine/core/Component.h"

// One state of an AI fighter's StateMachine: each frame the machine ticks the current state,
// which answers with the state that should be current after the tick.
class BaseState : public engine::Component {
public:
    virtual EnemyState Tick() = 0;
};
