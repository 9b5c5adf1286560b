/*
 * Ticks the fighter's current state once a frame and announces each change through OnStateChange.
 */
#include "combat/StateMachine.h"

#include "combat/AttackingState.h"
#include "combat/WanderState.h"
#include "engine/core/GameObject.h"

void StateMachine::Start() {
    _wanderstate = GetComponent<WanderState>();
    _AttackState = GetComponent<AttackingState>();
    _pointproperties = GetComponentInParent<InitialStatename>();
}

void StateMachine::Update() {
    if (!_pointproperties) return;
    // Read at the first Update, not in Start, so a state set by SwitchToNewState before then is
    // overwritten here.
    if (!_inFirstState) {
        CurrentState = _pointproperties->StateName;
        _inFirstState = true;
    }
    BaseState* state = GetState(CurrentState);
    if (!state) return;
    const EnemyState next = state->Tick();
    if (next == CurrentState) return;
    CurrentState = next;
    OnStateChange.Raise(GetState(next));
}

void StateMachine::SwitchToNewState(EnemyState state) {
    CurrentState = state;
    OnStateChange.Raise(GetState(state));
}

BaseState* StateMachine::GetState(EnemyState state) const {
    // Any state other than AttackState maps to the wander component. The result is null when that
    // component is absent, and OnStateChange listeners can receive that null.
    return state == EnemyState::AttackState ? _AttackState.get() : _wanderstate.get();
}
