/*
 * Books a finished battle into the save: totals, experience, level rewards and daily quests.
 * BattleEnded adds the experience first, SettleLevel then pays for each level newly reached, and
 * the quests are counted last. Level rewards go through PayCoins, which also keeps a running sum
 * and raises the rewarded event.
 */
#include "progression/PlayerProgress.h"

#include <algorithm>
#include <climits>

#include "battle/BattleResult.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "progression/CurrencyManager.h"
#include "progression/DailyQuests.h"

namespace {

void AddTo(std::string_view key, int amount) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Added in 64 bits, so a total near INT_MAX stops there instead of overflowing.
    const long long sum = static_cast<long long>(store.GetInt(key, 0)) + amount;
    store.SetInt(key, static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}

}  // namespace

int PlayerProgress::Xp() {
    return std::max(0, engine::SettingsStore::Instance().GetInt(SaveKeys::Xp, 0));
}

int PlayerProgress::LevelFor(int xp) {
    return SpanFor(xp).level;
}

// Walks the thresholds, which must ascend. With 100 and 250, 120 xp passes the first, so the level
// goes up by one, into is 20 and size is 150. Past the last threshold, size keeps its default.
PlayerProgress::Span PlayerProgress::SpanFor(int xp) {
    Span span;
    if (!data_) return span;
    int start = 0;
    for (const ProgressData::Level& level : data_->levels) {
        if (xp < level.xp) {
            span.into = std::max(0, xp - start);
            span.size = level.xp - start;
            return span;
        }
        start = level.xp;
        ++span.level;
    }
    span.into = std::max(0, xp - start);
    return span;
}

int PlayerProgress::BattleXp(bool won, int stars) {
    if (!data_) return 0;
    // With winXp 50 and starXp 10, a three-star win gives 80; a loss ignores the stars.
    return won ? data_->winXp + data_->starXp * std::max(0, stars) : data_->lossXp;
}

void PlayerProgress::PayCoins(int coins, const std::string& line) {
    if (coins <= 0) return;
    if (CurrencyManager::instance)
        CurrencyManager::instance->AddCoins(coins);
    else
        AddTo(SaveKeys::Coins, coins);
    coinsPaid_ += coins;
    rewarded.Raise(line + " coins=+" + std::to_string(coins));
}

void PlayerProgress::SettleLevel() {
    if (!data_) return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const int reached = Level();
    int paid = std::max(1, store.GetInt(SaveKeys::PlayerLevel, 1));
    // A stored level above the experience (an edited save) pays nothing until it is reached.
    while (paid < reached) {
        ++paid;
        // Stored before the payment, one level at a time, so a level already recorded is not paid
        // again and a jump over several levels pays each.
        store.SetInt(SaveKeys::PlayerLevel, paid);
        engine::Log::Info("player level " + std::to_string(paid));
        // The first table entry holds the reward for level 2, hence the offset; paid is at least 2
        // here.
        PayCoins(data_->levels[paid - 2].coins, "level: up level=" + std::to_string(paid));
    }
    if (!store.HasKey(SaveKeys::PlayerLevel)) store.SetInt(SaveKeys::PlayerLevel, paid);
}

void PlayerProgress::BattleEnded(const BattleResult& r, int stars) {
    AddTo(SaveKeys::TotalBattles, 1);
    if (r.won) AddTo(SaveKeys::TotalWins, 1);
    AddTo(SaveKeys::TotalKnockouts, std::max(0, r.kills));
    AddTo(SaveKeys::Xp, BattleXp(r.won, stars));
    SettleLevel();

    // Renewed before counting, so a battle that ends after the wait is over counts towards the new
    // quests.
    DailyQuests::Renew();
    using C = ProgressData::Count;
    DailyQuests::Add(C::Battles, 1);
    if (r.won) DailyQuests::Add(C::Wins, 1);
    DailyQuests::Add(C::Knockouts, std::max(0, r.kills));
    DailyQuests::Add(r.team == teamtype::isAttacker ? C::Attacker : C::Defender, 1);
    if (r.won) DailyQuests::Add(C::Stars, std::max(0, stars));
}
