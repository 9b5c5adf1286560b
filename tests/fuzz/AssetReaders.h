/*
 * Looks up, by short name, a function that loads one kind of asset file and reports only its
 * status. Read gives every asset type the same signature, the table pairs names with those
 * functions, and Find searches it, at compile time if the name is a constant.
 */
#pragma once

// Every data-asset reader by a short name, for the fuzz targets and for replaying the inputs
// they found. A reader added to the game belongs here too.
#include <filesystem>
#include <string_view>

#include "combat/SoundBank.h"
#include "data/ArenaLayoutList.h"
#include "data/AssetStatus.h"
#include "data/BattleRules.h"
#include "data/CardLists.h"
#include "data/ChallengeCurve.h"
#include "data/DailyRewardData.h"
#include "data/LevelList.h"
#include "data/LevelObjectives.h"
#include "data/LevelSelectData.h"
#include "data/MenuSettings.h"
#include "data/QX_CustomAdData.h"
#include "data/RosterData.h"
#include "data/SpinWheelData.h"
#include "data/WearablesData.h"

namespace asset_readers {

// The loaded value is dropped. T must be default constructible and have a static Load taking a
// path and a T to fill.
template <typename T>
AssetStatus Read(const std::filesystem::path& file) {
    T out;
    return T::Load(file, out);
}

using Reader = AssetStatus (*)(const std::filesystem::path&);

struct Target {
    std::string_view name;
    Reader read;
};

inline constexpr Target kTargets[] = {
    {"levels", &Read<LevelList>},           {"cards", &Read<CardLists>},
    {"sounds", &Read<SoundBank>},           {"spin", &Read<SpinWheelData>},
    {"daily", &Read<DailyRewardData>},      {"arenas", &Read<ArenaLayoutList>},
    {"objectives", &Read<LevelObjectives>}, {"levelselect", &Read<LevelSelectData>},
    {"menu", &Read<MenuSettings>},          {"promotions", &Read<QX_CustomAdData>},
    {"roster", &Read<RosterData>},          {"wearables", &Read<WearablesData>},
    {"battlerules", &Read<BattleRules>},    {"challenge", &Read<ChallengeCurve>},
};

// Returns null for an unknown name, so check the result before calling it.
constexpr Reader Find(std::string_view name) {
    for (const Target& t : kTargets)
        if (t.name == name) return t.read;
    return nullptr;
}

}  // namespace asset_readers
