/*
 * Works out which difficulty level is in force and which tier of the challenge curve that level
 * gives a map. A level set as an override wins over the save until Choose drops it. The saved
 * numbers are not the enum's own values, so reading and writing both go through the kStored
 * constants.
 */
#include "battle/BattleDifficulty.h"

#include <string>

#include "data/AppController.h"
#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"

namespace {
// What the save holds for each level; older saves know only the first two.
constexpr int kStoredNormal = 0, kStoredHard = 1, kStoredEasy = 2;
}  // namespace

BattleDifficulty::Level BattleDifficulty::Current() {
    if (override_) return *override_;
    switch (engine::SettingsStore::Instance().GetInt(SaveKeys::Difficulty, kStoredNormal)) {
        case kStoredHard:
            return Level::Hard;
        case kStoredEasy:
            return Level::Easy;
        default:
            return Level::Normal;  // anything else reads as the default
    }
}

void BattleDifficulty::Choose(Level level) {
    override_.reset();
    const int stored = level == Level::Hard   ? kStoredHard
                       : level == Level::Easy ? kStoredEasy
                                              : kStoredNormal;
    engine::SettingsStore::Instance().SetInt(SaveKeys::Difficulty, stored);
}

BattleDifficulty::Level BattleDifficulty::Next(Level level) {
    switch (level) {
        case Level::Easy:
            return Level::Normal;
        case Level::Normal:
            return Level::Hard;
        default:
            return Level::Easy;
    }
}

std::string_view BattleDifficulty::Name(Level level) {
    switch (level) {
        case Level::Easy:
            return "easy";
        case Level::Hard:
            return "hard";
        default:
            return "normal";
    }
}

std::optional<BattleDifficulty::Level> BattleDifficulty::Parse(std::string_view text) {
    // Matches the exact spelling Name gives, so "Hard" with a capital yields nullopt.
    for (Level level : {Level::Easy, Level::Normal, Level::Hard})
        if (text == Name(level)) return level;
    return std::nullopt;
}

const ChallengeTier& BattleDifficulty::TierFor(int map, Level level) {
    // Static because a reference to it is returned and has to outlive the call.
    static const ChallengeTier fallback;
    if (!curve_) return fallback;
    // Converts by number, so Setting has to number its values as Level does: 0, 1, 2. The saved
    // numbers would not do here, since a saved 2 means Easy.
    return curve_->For(map, static_cast<ChallengeCurve::Setting>(static_cast<int>(level)));
}

const ChallengeTier& BattleDifficulty::Tier() {
    return TierFor(AppController::SelectedEnvironment, Current());
}
