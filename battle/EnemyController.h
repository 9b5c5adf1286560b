#pragma once

#include "battle/CharController.h"

// An AI fighter's controller handed to GameManager::OnDie by the boundary trigger; its Die
// does nothing (Enemy::Death is the real death).
class EnemyController : public CharController {
public:
    void Die() override {}
};
