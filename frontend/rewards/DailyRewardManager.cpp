/*
 * Decides from the stored time and day index of the last claim whether a reward is due, and keeps
 * the panel in step. Refresh() runs at start and on every physics step: it redraws the cells, then
 * isRewardAvailable() recomputes availableReward and settles whether the claim button or the
 * countdown shows. Claim() passes that day's coins to the reward box and stores the new index and
 * time, which the next check reads back.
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
#include "frontend/rewards/RewardBox.h"

void DailyRewardManager::Start() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::lastReward)) {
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

// Takes off hours, then minutes, then seconds, dropping fractions: 3725.9 gives 1 hour, 2 minutes
// and 5 seconds. Hours are not wrapped into days.
std::string DailyRewardManager::FormatTimeLeft(double seconds) {
    const double left = seconds > 0.0 ? seconds : 0.0;
    const long long h = static_cast<long long>(left) / 3600;
    const long long m = static_cast<long long>((left - 3600.0 * h) / 60.0);
    const long long s = static_cast<long long>(std::fmod(left - 3600.0 * h - 60.0 * m, 60.0));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld H %02lld m %02lld s ", h, m, s);
    return buf;
}

bool DailyRewardManager::isRewardAvailable() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // Both early returns below offer day index 0, so a result from an earlier call must not
    // linger.
    availableReward = 0;
    if (!store.HasKey(SaveKeys::lastRewardTime)) return true;
    const auto claimed = engine::DateTime::ParseText(store.GetString(SaveKeys::lastRewardTime));
    if (!claimed) {
        if (!warnedTime_)
            engine::Log::Warning(
                "Stored 'lastRewardTime' is not a \"yyyy/MM/dd HH:mm:ss\" time; read as never "
                "claimed");
        // Without the flag the warning would be logged again on every physics step.
        warnedTime_ = true;
        return true;
    }
    lastRewardTime = *claimed;
    const double span = engine::WallClock::Now().SecondsSince(lastRewardTime);
    const double days = span / 3600.0 / 24.0;

    lastReward = store.GetInt(SaveKeys::lastReward, 0);
    if (lastReward < -1 || lastReward >= kDays) {
        if (!warnedDay_)
            engine::Log::Warning("Stored 'lastReward' is " + std::to_string(lastReward) +
                                 ", outside -1 to 6; read as -1");
        warnedDay_ = true;
        lastReward = -1;
    }
    // A stored index of 2 gives 3. After index 6 it stays 7 until a full day has passed, which
    // marks all seven cells claimed.
    availableReward = lastReward + 1;

    // At 30 hours days is 1.25 and the streak goes on; 7 wraps to 0 for a new week.
    if (days >= 1.0 && days < 2.0) {
        if (availableReward >= kDays) availableReward = 0;
        return true;
    }
    if (days >= 2.0) {
        availableReward = 0;
        // Checked every physics step: write (and flush) only when the streak actually resets.
        if (!store.HasKey(SaveKeys::lastReward) || store.GetInt(SaveKeys::lastReward, 0) != -1) {
            store.SetInt(SaveKeys::lastReward, -1);
            store.Save();
        }
        return true;
    }
    // After 20 hours, 14400 seconds are left. A clock set back makes span negative, and fabs keeps
    // the countdown from exceeding 24 hours.
    if (TimeRemainingText) TimeRemainingText->text = FormatTimeLeft(86400.0 - std::fabs(span));
    return false;
}

void DailyRewardManager::UpdateInfo() {
    for (const auto& cell : _dailyRewards)
        if (cell) cell->UpdateInfo(availableReward);
}

void DailyRewardManager::Claim() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound("Purchased");
    const int day = availableReward < 0 || availableReward >= kDays ? 0 : availableReward;
    if (_Rewardbox) {
        _Rewardbox->gameObject().SetActive(true);
        _Rewardbox->mRewardType = RewardBox::RewardType::coins;
        const bool haveCell = day < static_cast<int>(_dailyRewards.size()) && _dailyRewards[day];
        _Rewardbox->Cashtogive = haveCell ? _dailyRewards[day]->rewardCount : 0;
    }
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // One save covers both keys, so the index and its time are flushed together.
    store.SetInt(SaveKeys::lastReward, day);
    store.SetString(SaveKeys::lastRewardTime, engine::WallClock::Now().Text());
    store.Save();
}
