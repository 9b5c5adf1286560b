#pragma once

// The states of an AI fighter's state machine. Authored as integers on the fighter templates.
enum class EnemyState : int {
    wanderstate = 0,
    AttackState = 1,
};
