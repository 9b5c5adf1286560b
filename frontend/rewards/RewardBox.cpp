#include "frontend/rewards/RewardBox.h"

#include <algorithm>
#include <climits>

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shown.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/PendingReward.h"
#include "progression/CurrencyManager.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A tally that would pass the 32-bit limit stops there instead of wrapping negative.
int Sum(int a, int b) {
    // The sum is formed in 64 bits before clamping: 2147483000 + 1000 gives 2147483647. A negative
    // sum becomes 0.
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, 0LL, (long long)INT_MAX));
}

}  // namespace

// Each step is smaller than the distance that selects it, so the counter cannot jump over the
// target. From 0 to 1000 it moves by 50 up to 500, by 20 up to 900, by 10 up to 990, then by 1.
// Called at the target itself it returns target + 1, which is what ends the loop in Count.
int RewardBox::NextCount(int shown, int target) {
    const long long d = static_cast<long long>(target) - shown;
    int step = 1;
    if (d > 5000)
        step = 1000;
    else if (d > 2000)
        step = 500;
    else if (d > 1000)
        step = 100;
    else if (d > 500)
        step = 50;
    else if (d > 100)
        step = 20;
    else if (d > 10)
        step = 10;
    return shown + step;
}

std::vector<multiReward> RewardBox::Payout(RewardType type, int amount) {
    const CurrencyManager* currency = CurrencyManager::instance.get();
    const std::string coinKey = currency ? currency->_coinsPref : std::string(SaveKeys::Coins);
    switch (type) {
        case RewardType::coins:
            return {{coinKey, amount, true}, {std::string(SaveKeys::coins), amount, true}};
        case RewardType::xp:
            return {{std::string(SaveKeys::Xp), amount, true}};
        case RewardType::card:
            break;
    }
    return {};
}

void RewardBox::OnEnable() {
    StartRoutine(Show());
}

void RewardBox::OnDisable() {
    // Put away mid-count: what it was counting is paid now, not at the next start.
    PendingReward::Pay(SaveKeys::PendingRewardBox);
}

void RewardBox::OK() {
    Rewarded = true;
    gameObject().SetActive(false);
}

engine::Routine RewardBox::Show() {
    engine::Show(OkBtn, false);
    engine::Show(CharacterCard, false);
    engine::Show(CoinsCard, false);
    co_await engine::EndOfFrame();  // the opener sets the type and amount right after showing
    SetText(cardsFoundText, "");
    // The opener may have saved the amount with what earned it; otherwise it is saved now, so
    // nothing shown counting is lost to a kill.
    if (mRewardType != RewardType::card && !PendingReward::IsKept(SaveKeys::PendingRewardBox)) {
        PendingReward::Keep(SaveKeys::PendingRewardBox, Payout(mRewardType, Cashtogive));
        engine::SettingsStore::Instance().Save();
    }
    if (mRewardType == RewardType::coins) {
        engine::Show(CoinsCard, true);
        StartRoutine(CoinCountUp());
    } else if (mRewardType == RewardType::xp) {
        engine::Show(XpCard, true);
        StartRoutine(XpCountUp());
    }
}

engine::Routine RewardBox::Count() {
    const int target = Cashtogive;
    for (int k = 0; k <= target; k = NextCount(k, target)) {
        SetText(cardsFoundText, std::to_string(k));
        AudioManager::Play(tickSound);
        co_await engine::Wait(0.01);
    }
}

engine::Routine RewardBox::CoinCountUp() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (cardsFoundText) cardsFoundText->gameObject().SetActive(false);
    const int tally = store.GetInt(SaveKeys::coins, 0);
    CurrencyManager* currency = CurrencyManager::instance.get();
    SetText(TotalCashText, std::to_string(currency ? currency->GetCoins() : tally));
    co_await engine::Wait(0.1);
    if (cardsFoundText) cardsFoundText->gameObject().SetActive(true);
    co_await engine::Wait(0.1);
    co_await StartRoutine(Count());
    engine::Show(highlightCash, true);
    co_await engine::Wait(0.1);
    if (highlightCash) {
        SetText(TotalCashText2, std::string("+").append(std::to_string(Cashtogive)));
        highlightCash->SetActive(false);
    }
    // The balance is what the player spends; the tally is kept as the box has always kept it.
    PendingReward::Pay(SaveKeys::PendingRewardBox);
    SetText(TotalCashText,
            std::to_string(currency ? currency->GetCoins() : Sum(tally, Cashtogive)));
    co_await engine::Wait(0.1);
    engine::Show(OkBtn, true);
}

engine::Routine RewardBox::XpCountUp() {
    if (cardsFoundText) cardsFoundText->gameObject().SetActive(false);
    co_await engine::Wait(0.1);
    if (cardsFoundText) cardsFoundText->gameObject().SetActive(true);
    co_await engine::Wait(0.1);
    co_await StartRoutine(Count());
    PendingReward::Pay(SaveKeys::PendingRewardBox);
    co_await engine::Wait(0.1);
    engine::Show(OkBtn, true);
}
