/*
 * Draws a set of quests from the progress table, counts play towards them and pays each one once.
 * The state lives in the store: a quest index, progress and paid flag for each slot, the time of
 * the draw and a running total of finished quests. Renew() makes the draw; Today() and Add() work
 * from what it wrote and find no quests while the draw is absent or does not fit the table. Only
 * Renew() acts on age, so an overdue draw goes on counting until it is called.
 */
#include "progression/DailyQuests.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <random>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/WallClock.h"
#include "progression/PlayerProgress.h"

namespace {

// 0 with no table, so loops over the slots do not run and StoredFit() never reaches its null data.
int Slots() {
    const ProgressData* data = PlayerProgress::Data();
    return data ? data->questsPerDay : 0;
}

std::optional<engine::DateTime> DrawnAt() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::QuestsTime)) return std::nullopt;
    return engine::DateTime::ParseText(store.GetString(SaveKeys::QuestsTime));
}

// True when every slot holds an index inside the table and no quest appears twice. A slot never
// written reads as -1 and fails, so raising the number of quests per day leads to a new draw.
bool StoredFit() {
    const ProgressData* data = PlayerProgress::Data();
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    std::vector<int> seen;
    for (int i = 0; i < Slots(); ++i) {
        const int q = store.GetInt(SaveKeys::Quest(i), -1);
        if (q < 0 || q >= static_cast<int>(data->quests.size())) return false;
        if (std::find(seen.begin(), seen.end(), q) != seen.end()) return false;
        seen.push_back(q);
    }
    return true;
}

}  // namespace

bool DailyQuests::Renew() {
    const ProgressData* data = PlayerProgress::Data();
    if (!data || Slots() == 0) return false;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const engine::DateTime now = engine::WallClock::Now();
    const std::optional<engine::DateTime> drawn = DrawnAt();
    // A missing or unfit draw skips the wait and is replaced at once.
    if (drawn && StoredFit()) {
        const double span = now.SecondsSince(*drawn);
        if (span < 0.0) {
            engine::Log::Warning(
                "The clock is before the day's quests were drawn; they stay, "
                "and the wait starts again from now");
            store.SetString(SaveKeys::QuestsTime, now.Text());
            return false;
        }
        if (span < kRenewSeconds) return false;
    }
    // A partial shuffle of the table's indices: the first Slots() are the day's quests. It
    // draws from a copy of the game's random source, so a seed draws the same quests and the
    // battles that follow draw what they would have drawn without it.
    std::mt19937_64 random = engine::Random::generator();
    std::vector<int> order(data->quests.size());
    std::iota(order.begin(), order.end(), 0);
    // Each pick comes from position i onwards, so a quest already placed cannot come up again.
    // With five quests and a first pick of 3, the order becomes 3 1 2 0 4: slot 0 gets quest 3,
    // and the next pick is among 1 2 0 4.
    for (int i = 0; i < Slots(); ++i) {
        const int pick =
            static_cast<int>(engine::Random::Int(random, i, static_cast<int>(order.size())));
        std::swap(order[i], order[pick]);
        store.SetInt(SaveKeys::Quest(i), order[i]);
        store.SetInt(SaveKeys::QuestProgress(i), 0);
        store.SetInt(SaveKeys::QuestPaid(i), 0);
    }
    store.SetString(SaveKeys::QuestsTime, now.Text());
    return true;
}

std::vector<DailyQuests::Slot> DailyQuests::Today() {
    std::vector<Slot> slots;
    if (!PlayerProgress::Data() || !DrawnAt() || !StoredFit()) return slots;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    for (int i = 0; i < Slots(); ++i) {
        Slot s;
        s.quest = store.GetInt(SaveKeys::Quest(i), 0);
        s.progress = std::max(0, store.GetInt(SaveKeys::QuestProgress(i), 0));
        s.paid = store.GetInt(SaveKeys::QuestPaid(i), 0) == 1;
        slots.push_back(s);
    }
    return slots;
}

double DailyQuests::SecondsLeft() {
    const std::optional<engine::DateTime> drawn = DrawnAt();
    if (!drawn) return 0.0;
    // A clock set back before the draw counts as no time passed, so the wait shown is never longer
    // than kRenewSeconds.
    const double span = std::max(0.0, engine::WallClock::Now().SecondsSince(*drawn));
    return std::max(0.0, kRenewSeconds - span);
}

void DailyQuests::Add(ProgressData::Count what, int amount) {
    if (amount <= 0) return;
    const ProgressData* data = PlayerProgress::Data();
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const std::vector<Slot> slots = Today();
    // Today() fills its list in slot order, so i is also the slot number in the store keys. A
    // non-empty list also means the table is there, which makes data usable below.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const ProgressData::Goal& quest = data->quests[slots[i].quest];
        if (quest.count != what || slots[i].paid) continue;
        // Wide: a damaged save's progress may sit at the top of an int.
        const int progress = static_cast<int>(
            std::min<long long>(quest.target, static_cast<long long>(slots[i].progress) + amount));
        store.SetInt(SaveKeys::QuestProgress(i), progress);
        if (progress < quest.target) continue;
        // Marked paid before the coins go out; later calls skip the slot. With target 5, progress
        // 4 and amount 3, progress stops at 5 and the quest pays here, once.
        store.SetInt(SaveKeys::QuestPaid(i), 1);
        store.SetInt(SaveKeys::QuestsDone, Done() < INT_MAX ? Done() + 1 : INT_MAX);
        PlayerProgress::PayCoins(quest.coins, "quest: done name=" + quest.name);
    }
}

int DailyQuests::Done() {
    return std::max(0, engine::SettingsStore::Instance().GetInt(SaveKeys::QuestsDone, 0));
}
