/*
 * Applies a quality level to the runtime and keeps it in the store, handing callers the level
 * actually in force.
 */
#include "frontend/settings/QualityChoice.h"

#include "data/SaveKeys.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr int kDefaultLevel = 2;
}

bool QualityChoice::HasChoice() {
    return engine::SettingsStore::Instance().HasKey(SaveKeys::Quality);
}

int QualityChoice::Restore() {
    if (HasChoice())
        engine::QualitySettings::SetQualityLevel(
            engine::SettingsStore::Instance().GetInt(SaveKeys::Quality, kDefaultLevel));
    return engine::QualitySettings::GetQualityLevel();
}

int QualityChoice::Choose(int level) {
    engine::QualitySettings::SetQualityLevel(level);
    // Read back because the runtime may have clamped the request; the store then holds a level
    // that really exists.
    const int inForce = engine::QualitySettings::GetQualityLevel();
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.SetInt(SaveKeys::Quality, inForce);
    store.Save();
    return inForce;
}
