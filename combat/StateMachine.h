#pragma once

#include "combat/BaseState.h"
#include "combat/EnemyState.h"
#include "combat/InitialStatename.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// An AI fighter's state machine. The first frame takes the start state from the nearest
// InitialStatename (no event); after that each frame ticks the current state and, when the
// tick names another state, switches to it and raises OnStateChange with that state's
// component. Without an InitialStatename the machine never ticks.
class StateMachine : public engine::Component {
public:
    engine::Ref<BaseState> _wanderstate;
    engine::Ref<BaseState> _AttackState;
    EnemyState CurrentState = EnemyState::wanderstate;
    engine::Event<BaseState*> OnStateChange;
    engine::Ref<InitialStatename> _pointproperties;
    bool _inFirstState = false;

    // Makes `state` current at once and raises OnStateChange with its component.
    void SwitchToNewState(EnemyState state);

    void Start() override;
    void Update() override;

private:
    BaseState* GetState(EnemyState state) const;
};
