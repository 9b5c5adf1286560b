#pragma once

#include <filesystem>
#include <vector>

#include "data/AssetStatus.h"
#include "data/ObjectiveInfo.h"

// The objective lines of every level, as authored in assets/data/objectives.json:
//
//   { "LevelsObjects": [ { "LevelNumber": 1, "HeadObjectiveText": "First Shift",
//                          "ObjectiveText": "Hold the yard until the clock runs out." }, ... ] }
//
// The level buttons carry them; the battle writes its own objective line.
struct LevelObjectives {
    static constexpr const char* kFileName = "objectives.json";

    std::vector<ObjectiveInfo> LevelsObjects;

    // Loads and checks `file`: one record per level of a map, in order (LevelNumber 1, 2, ...),
    // each with both texts non-empty. On a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, LevelObjectives& out);
};
