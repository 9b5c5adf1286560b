/*
 * Reads a map's win counter and turns it into a level id. Read corrects a bad value only in the
 * result, not in the store.
 */
#include "progression/LevelProgress.h"

#include <algorithm>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

int LevelProgress::Read(int map) {
    const std::string key = SaveKeys::ULevels(map);
    const int stored = engine::SettingsStore::Instance().GetInt(key, 0);
    const int progress = std::clamp(stored, 0, kMax);
    if (progress != stored)
        engine::Log::Warning("level selection: " + key + " holds " + std::to_string(stored) +
                             ", read as " + std::to_string(progress));
    return progress;
}

int LevelProgress::PlayableLevel(int progress) {
    // With 25 levels, a counter of 25 gives id 24.
    return std::clamp(progress, 0, kLevelsPerMap - 1);
}
