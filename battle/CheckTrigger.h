#pragma once

#include "engine/core/Component.h"

// The arena's boundary. By the tag of what enters it:
//   "Player": the level is lost if the battle has no outcome yet, revive offer or not (a body
//             knocked out over a pit falls out too); the end event is raised either way;
//   "Enemy":  the fighter's death event is raised with its EnemyController (found through the
//             Redirector on the collider's object or above it), that collider is switched off
//             and the fighter, if still standing, is knocked out (Enemy::Death);
//   "Ball":   the ball is deactivated, back to its pool's turn;
//   anything else passes.
class CheckTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
