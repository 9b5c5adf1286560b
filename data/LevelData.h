#pragma once

#include <vector>

#include "data/Counts.h"
#include "data/LevelPickupData.h"
#include "data/SpawnPoint.h"

// One level object of the battle scene as authored in assets/data/levels.json.
struct LevelData {
    static constexpr int kEnvironmentCount = Counts::kArenas;  // LvlManager::Enviornment1..5
    static constexpr int kSkyboxCount = Counts::kSkies;        // LvlManager::Skybox1..4
    static constexpr int kMinSpawnPoints = 3;  // the player, one defender, one attacker
    static constexpr int kMaxLevelPrize = 1000000;
    // The most one win pays: GameManager's draw (at most 999) and the largest level prize.
    static constexpr int kMaxWinPrize = 999 + kMaxLevelPrize;

    int id = 0;
    std::vector<SpawnPoint> SpawnPos;  // element 0 is the player's
    float totaltime = 100.f;           // match time, seconds
    int LevelPrize = 0;                // fixed part of a win's coin prize
    int SelectEnviornment = 0;
    int SelectSkybox = 0;
    LevelPickupData pickups;  // power-ups, pickups, ball launchers and the boundary
};
