/*
 * Decides from the stored time and day of the last claim whether a daily reward is due, and hands
 * it out. Refresh runs at start and on every physics step: it repaints the cells and asks
 * isRewardAvailable, whose answer swaps the claim button with the countdown. That check also sets
 * availableReward, which UpdateInfo passes to the cells and Claim takes as the day to pay. Claim
 * stores the new time and day, which starts the next wait.
 */
#include "frontend/rewards/DailyRewardManager.h"

#include <cmath>
#include <cstdio>

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/DailyReward.h"
#include "frontend/rewards/PendingReward.h"
#include "frontend/rewards/RewardBox.h"

void DailyRewardManager::Start() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::lastReward)) {
        // -1 stands for no day claimed, so that lastReward + 1 gives index 0.
        store.SetInt(SaveKeys::lastReward, -1);
        store.Save();
    }
    Refresh();
}

void DailyRewardManager::FixedUpdate() {
    Refresh();
}

void DailyRewardManager::Refresh() {
    UpdateInfo();
    const bool available = isRewardAvailable();
    if (ClaimBtn) ClaimBtn->SetActive(available);
    if (reaminigTime) reaminigTime->SetActive(!available);
}

std::string DailyRewardManager::FormatTimeLeft(double seconds) {
    // Whole seconds rounded up: the countdown reads zero only once the claim is there.
    const double left = seconds > 0.0 ? std::ceil(seconds) : 0.0;
    // For 18188.2 seconds, left is 18189: 5 whole hours leave 189 seconds, which is 3 minutes and
    // 9 seconds.
    const long long h = static_cast<long long>(left) / 3600;
    const long long m = static_cast<long long>((left - 3600.0 * h) / 60.0);
    const long long s = static_cast<long long>(std::fmod(left - 3600.0 * h - 60.0 * m, 60.0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld H %02lld m %02lld s ", h, m, s);
    return buf;
}

bool DailyRewardManager::isRewardAvailable() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // The early returns for a missing or unreadable time offer day 1 through this value.
    availableReward = 0;
    if (!store.HasKey(SaveKeys::lastRewardTime)) return true;
    const auto claimed = engine::DateTime::ParseText(store.GetString(SaveKeys::lastRewardTime));
    if (!claimed) {
        // The check runs on every physics step, so a flag holds the warning to one per component.
        if (!warnedTime_)
            engine::Log::Warning(
                "Stored 'lastRewardTime' is not a \"yyyy/MM/dd HH:mm:ss\" time; read as never "
                "claimed");
        warnedTime_ = true;
        return true;
    }
    lastRewardTime = *claimed;
    const engine::DateTime now = engine::WallClock::Now();
    double span = now.SecondsSince(lastRewardTime);
    if (span < 0.0) {
        // A clock set back before the last claim: the claim counts as made now, so the wait
        // starts again instead of the countdown standing still for days.
        if (!warnedClock_)
            engine::Log::Warning(
                "The clock is before the last daily claim; the wait starts again from now");
        warnedClock_ = true;
        lastRewardTime = now;
        store.SetString(SaveKeys::lastRewardTime, now.Text());
        span = 0.0;
    }
    const double days = span / 3600.0 / 24.0;

    lastReward = store.GetInt(SaveKeys::lastReward, 0);
    if (lastReward < -1 || lastReward >= kDays) {
        if (!warnedDay_)
            engine::Log::Warning("Stored 'lastReward' is " + std::to_string(lastReward) +
                                 ", outside -1 to 6; read as -1");
        warnedDay_ = true;
        lastReward = -1;
    }
    availableReward = lastReward + 1;

    // Thirty hours after index 2 was claimed, days is 1.25 and index 3 is due. After index 6 the
    // sum is 7, which wraps to 0 here; during the first 24 hours it stays 7, and the cells all
    // read as claimed.
    if (days >= 1.0 && days < 2.0) {
        if (availableReward >= kDays) availableReward = 0;
        return true;
    }
    // The stored time is left as it is, so this branch is taken again on every check until the
    // next claim.
    if (days >= 2.0) {
        availableReward = 0;
        // Checked every physics step: write (and flush) only when the streak actually resets.
        if (!store.HasKey(SaveKeys::lastReward) || store.GetInt(SaveKeys::lastReward, 0) != -1) {
            store.SetInt(SaveKeys::lastReward, -1);
            store.Save();
        }
        return true;
    }
    if (TimeRemainingText) TimeRemainingText->text = FormatTimeLeft(86400.0 - span);
    return false;
}

void DailyRewardManager::UpdateInfo() {
    for (const auto& cell : _dailyRewards)
        if (cell) cell->UpdateInfo(availableReward);
}

void DailyRewardManager::Claim() {
    AudioManager::Play("Purchased");
    // availableReward is -1 before the first check and 7 in the day after the last cell's claim;
    // both fall back to index 0.
    const int day = availableReward < 0 || availableReward >= kDays ? 0 : availableReward;
    // With a list too short or an empty slot the amount is 0, but the claim is still recorded.
    const bool haveCell = day < static_cast<int>(_dailyRewards.size()) && _dailyRewards[day];
    const int amount = haveCell ? _dailyRewards[day]->rewardCount : 0;
    if (_Rewardbox) {
        // The type and amount can follow the activation because the box's routine waits for the
        // end of the frame before reading them.
        _Rewardbox->gameObject().SetActive(true);
        _Rewardbox->mRewardType = RewardBox::RewardType::coins;
        _Rewardbox->Cashtogive = amount;
    }
    // The day's coins are saved with the claim, in one save: a kill while the box counts
    // leaves both (paid at the next start) or neither.
    PendingReward::Keep(SaveKeys::PendingRewardBox,
                        RewardBox::Payout(RewardBox::RewardType::coins, amount));
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.SetInt(SaveKeys::lastReward, day);
    store.SetString(SaveKeys::lastRewardTime, engine::WallClock::Now().Text());
    store.Save();
    if (!_Rewardbox) PendingReward::Pay(SaveKeys::PendingRewardBox);  // no box to count it
}
