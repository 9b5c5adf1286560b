#pragma once

#include <filesystem>
#include <vector>

#include "data/AssetStatus.h"
#include "data/Counts.h"
#include "data/LevelData.h"

// Every level of the battle scene, indexed by level id (0 to kLevelCount - 1).
//
// File format (assets/data/levels.json):
//   { "levels": [ { "id": 0, "totaltime": 90, "LevelPrize": 50, "SelectEnviornment": 0,
//                   "SelectSkybox": 0, "SpawnPos": [ { "position": [x, y, z], "yaw": deg }, ...
//                   ], "pickups": { ... } }, ... ] }
// ("pickups" is optional; LevelPickupData.h gives its fields.)
// Levels may come in any order but every id from 0 to 24 appears exactly once.
struct LevelList {
    static constexpr int kLevelCount = Counts::kLevelsPerMap;
    static constexpr const char* kFileName = "levels.json";

    std::vector<LevelData> Levels;

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, LevelList& out);
};
