/*
 * Works out how far the save has got with each achievement from counters and flags in the store,
 * and keeps no state of its own. All() walks the table, gets each goal's figure from Value() and
 * sets it against the target; Next() then scans that list in table order.
 */
#include "progression/Achievements.h"

#include <algorithm>

#include "data/Counts.h"
#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"
#include "progression/DailyQuests.h"
#include "progression/PlayerProgress.h"

namespace {

// More fighters or wearables than the game will ever list; the keys beyond are absent.
constexpr int kMostOfAKind = 64;
constexpr int kWearableTypes = 3;

}  // namespace

int Achievements::Value(ProgressData::Count what) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    using C = ProgressData::Count;
    int n = 0;
    switch (what) {
        case C::Wins:
            return std::max(0, store.GetInt(SaveKeys::TotalWins, 0));
        case C::Knockouts:
            return std::max(0, store.GetInt(SaveKeys::TotalKnockouts, 0));
        case C::Attacker:  // the reader keeps these to quests
        case C::Defender:
            return 0;
        case C::Battles:
            return std::max(0, store.GetInt(SaveKeys::TotalBattles, 0));
        // Each level adds 0 to 4, so a damaged entry can neither take stars away nor add more than
        // four.
        case C::Stars:
            for (int m = 0; m < Counts::kMaps; ++m)
                for (int l = 0; l < Counts::kLevelsPerMap; ++l)
                    n += std::clamp(store.GetInt(SaveKeys::Stars(m, l), 0), 0, 4);
            return n;
        // A map counts once its stored figure reaches the number of levels: with 25 levels, 25
        // counts and 24 does not.
        case C::Maps:
            for (int m = 0; m < Counts::kMaps; ++m)
                if (store.GetInt(SaveKeys::ULevels(m), 0) >= Counts::kLevelsPerMap) ++n;
            return n;
        case C::Fighters:
            // The first fighter is everyone's from the start.
            for (int c = 1; c < kMostOfAKind; ++c)
                if (store.GetInt(SaveKeys::Cars(c), 0) == 1) ++n;
            return n;
        case C::Wearables:
            for (int t = 0; t < kWearableTypes; ++t)
                for (int i = 0; i < kMostOfAKind; ++i)
                    if (store.GetInt(SaveKeys::ItemIsUnlocked(t, i), 0) == 1) ++n;
            return n;
        case C::PlayerLevel:
            return PlayerProgress::Level();
        case C::Quests:
            return DailyQuests::Done();
    }
    return 0;
}

// With no progress table the list is empty, and Next() on it gives -1, the same answer as when all
// are done.
std::vector<Achievements::Standing> Achievements::All() {
    std::vector<Standing> all;
    const ProgressData* data = PlayerProgress::Data();
    if (!data) return all;
    for (int i = 0; i < static_cast<int>(data->achievements.size()); ++i) {
        const ProgressData::Goal& goal = data->achievements[i];
        Standing s;
        s.index = i;
        const int value = Value(goal.count);
        // Judged on the full figure; only the shown value is capped. With a target of 10, a figure
        // of 12 is done and shows 10.
        s.done = value >= goal.target;
        s.value = std::min(value, goal.target);
        all.push_back(s);
    }
    return all;
}

int Achievements::Next(const std::vector<Standing>& all) {
    for (const Standing& s : all)
        if (!s.done) return s.index;
    return -1;
}
