#pragma once

#include "combat/EnemyState.h"
#include "engine/core/Component.h"

// Names the state in which every StateMachine at or below this object starts.
class InitialStatename : public engine::Component {
public:
    EnemyState StateName = EnemyState::wanderstate;
};
