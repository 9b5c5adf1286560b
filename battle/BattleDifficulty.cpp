/*
 * Answers which difficulty applies, from an override held in memory first and the saved number
 * second, and changes either source.
 */
#include "battle/BattleDifficulty.h"

#include <string>

#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"

BattleDifficulty::Level BattleDifficulty::Current() {
    if (override_) return *override_;
    const int stored = engine::SettingsStore::Instance().GetInt(SaveKeys::Difficulty, 0);
    return stored == 1 ? Level::Hard : Level::Normal;  // anything else reads as the default
}

void BattleDifficulty::Choose(Level level) {
    // Current() looks at the override first, so one left in place would hide the stored choice.
    override_.reset();
    engine::SettingsStore::Instance().SetInt(SaveKeys::Difficulty, static_cast<int>(level));
}

std::optional<BattleDifficulty::Level> BattleDifficulty::Parse(std::string_view text) {
    if (text == "normal") return Level::Normal;
    if (text == "hard") return Level::Hard;
    return std::nullopt;
}
