/*
 * Scores a battle and folds it into the level's saved record. StarsFor judges the result by
 * itself; Keep compares it with what Read returns and writes only the values that improved, so a
 * win can set a new best time and leave the stars alone.
 */
#include "progression/LevelRecords.h"

#include <algorithm>
#include <cmath>

#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"

int LevelRecords::Earned::count() const {
    return static_cast<int>(std::count(star.begin(), star.end(), true));
}

LevelRecords::Earned LevelRecords::StarsFor(const BattleResult& r, const BattleRules::Stars& rule) {
    Earned e;
    if (!r.won) return e;
    e.star[Won] = true;
    e.star[Standing] = !r.knockedOut;
    e.star[Kills] = r.kills >= rule.killsForStar;
    // A clock of zero or less cannot give this star. With a clock of 120 and a share of 0.5, a win
    // at exactly 60 seconds still earns it.
    e.star[Fast] = r.clock > 0.0 && r.seconds <= r.clock * rule.fastShareOfClock;
    return e;
}

LevelRecords::Record LevelRecords::Read(int map, int level) {
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    Record r;
    // A damaged value reads as the nearest one that can be.
    r.stars = std::clamp(store.GetInt(SaveKeys::Stars(map, level), 0), 0, kMaxStars);
    r.bestSeconds = std::max(-1, store.GetInt(SaveKeys::BestTime(map, level), -1));
    r.bestKills = std::max(-1, store.GetInt(SaveKeys::BestKills(map, level), -1));
    return r;
}

LevelRecords::Record LevelRecords::Keep(const BattleResult& result, const Earned& earned) {
    Record r = Read(result.map, result.level);
    if (!result.won) return r;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Fractions are dropped: 65.9 is kept as 65, so a later 65.2 is no new best.
    const int seconds = std::max(0, static_cast<int>(std::floor(result.seconds)));
    if (earned.count() > r.stars) {
        r.stars = earned.count();
        store.SetInt(SaveKeys::Stars(result.map, result.level), r.stars);
    }
    // The -1 of a level not yet won is below any time, so it needs its own test.
    if (r.bestSeconds < 0 || seconds < r.bestSeconds) {
        r.bestSeconds = seconds;
        store.SetInt(SaveKeys::BestTime(result.map, result.level), seconds);
    }
    if (result.kills > r.bestKills) {
        r.bestKills = result.kills;
        store.SetInt(SaveKeys::BestKills(result.map, result.level), result.kills);
    }
    return r;
}
