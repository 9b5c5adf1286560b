#pragma once

#include <vector>

#include "data/SpawnPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The spawner and counter of the computer-controlled fighters of both teams.
class EnemyCollectiveController : public engine::Component {
public:
    int Defender = 0;  // AI defenders cloned and not yet counted dead
    int Attacker = 0;
    static inline engine::Ref<EnemyCollectiveController> Instance;

    void SpawnEnemies(const std::vector<SpawnPoint>& SpawnPos);
};
