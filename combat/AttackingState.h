#pragma once

#include "combat/BaseState.h"

// Holds the machine in AttackState. Strikes themselves come from the attack trigger.
class AttackingState : public BaseState {
public:
    EnemyState Tick() override { return EnemyState::AttackState; }
};
