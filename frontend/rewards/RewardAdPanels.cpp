#include "frontend/rewards/RewardAdPanels.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "data/LevelData.h"
#include "data/SaveKeys.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Shown.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "frontend/ads/AdPacing.h"
#include "frontend/ads/RewardedAdManager.h"
#include "frontend/rewards/SpinWheel.h"
#include "progression/CurrencyManager.h"
#include "progression/PlayerSelManager.h"

using engine::Log;

void RewardAdPanels::Start() {
    instance = this;
}

void RewardAdPanels::CheckAndGiveReward(int RewardNum) {
    switch (RewardNum) {
        case FreeCoinsMenu:
            FreeCoinsAddMainMenu();
            break;
        case FreeCoinsBattle:
            FreeCoinsAddGamePLay();
            break;
        case Revive:
            ExtraLife();
            break;
        case UnlockCharacter:
            UnlockWithAd();
            break;
        case FreeSpinReward:
            FreeSpin();
            break;
        case ChosenCharacter:
            StartRoutine(LineInAfter(0.1f));
            break;
        case DoublePrize:
            DoubleReward();
            break;
        default:
            break;  // no offer has this number: nothing to grant
    }
}

engine::Routine RewardAdPanels::LineInAfter(float seconds) {
    co_await engine::Wait(seconds);
    LineIn();
}

// The chosen fighter starts the battle only while the choice is still waiting: a late reward
// would spawn a second player.
void RewardAdPanels::LineIn() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui || !engine::IsShown(ui->MaincharImg)) {
        Log::Warning("Reward 11 skipped: no battle is waiting for its character choice");
        return;
    }
    ui->AdSuccessfulGiveReward(true);
}

int RewardAdPanels::FreeCoins() {
    return AdPacing::Get().data().freeCoins;
}

// Coins a player watched an ad for are saved at once, with the day's count of such ads: a crash
// before the next periodic flush must not take them back, nor hand out a spare ad.
void RewardAdPanels::FreeCoinsAddMainMenu() {
    if (CurrencyManager* coins = CurrencyManager::instance.get()) coins->AddCoins(FreeCoins());
    AdPacing::Get().FreeCoinsPaid();
    engine::SettingsStore::Instance().Save();
}

void RewardAdPanels::FreeCoinsAddGamePLay() {
    FreeCoinsAddMainMenu();
}

// The offer leaves the save in the same save as the coins it pays: a kill cannot pay it twice,
// and a second reward finds nothing to pay.
void RewardAdPanels::DoubleReward() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.HasKey(SaveKeys::DoublePrizeOffer)) {
        Log::Warning("Reward 12 skipped: no won prize is waiting to be doubled");
        return;
    }
    const int prize =
        std::clamp(store.GetInt(SaveKeys::DoublePrizeOffer, 0), 0, LevelData::kMaxWinPrize);
    store.DeleteKey(SaveKeys::DoublePrizeOffer);
    if (CurrencyManager* coins = CurrencyManager::instance.get()) coins->AddCoins(prize);
    store.Save();
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->TotalPrizeText)
        ui->TotalPrizeText->text = std::to_string(2 * prize);
}

bool RewardAdPanels::DoubleRewardOffered() {
    const RewardedAdManager* ads = RewardedAdManager::instance.get();
    return engine::SettingsStore::Instance().HasKey(SaveKeys::DoublePrizeOffer) && ads &&
           ads->rewardedAd && ads->rewardedAd->IsLoaded();
}

// Only while the revive offer is up: a late reward must not raise a player the battle has
// already let go.
void RewardAdPanels::ExtraLife() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !engine::IsShown(gm->RevivePanel)) {
        Log::Warning("Reward 7 skipped: no revive offer is waiting");
        return;
    }
    gm->GetRevive();
}

// The roster registers itself, so a menu whose roster was built after these panels still gets
// its reward.
void RewardAdPanels::UnlockWithAd() {
    if (!_playerSelManager) _playerSelManager = PlayerSelManager::Instance;
    if (!_playerSelManager) {
        Log::Warning("Reward 9 skipped: no character roster in this scene");
        return;
    }
    _playerSelManager->UnlockWithAd();
}

void RewardAdPanels::FreeSpin() {
    if (!Wheel) {
        Log::Warning("Reward 10 skipped: no spin wheel in this scene");
        return;
    }
    StartRoutine(SpinThenHide());
}

engine::Routine RewardAdPanels::SpinThenHide() {
    if (SpinWheel* wheel = Wheel.get()) wheel->Spin(false);
    co_await engine::Wait(1.f);
    engine::Show(reward, false);
}

engine::Routine RewardAdPanels::HideAfter(engine::Ref<engine::GameObject> panel, float seconds) {
    co_await engine::Wait(seconds);
    engine::Show(panel, false);
}

void RewardAdPanels::RewardSuccess() {
    engine::Show(reward, true);
    StartRoutine(HideAfter(reward, 2.f));
}

void RewardAdPanels::NoAdAvailable() {
    engine::Show(failed, true);
    StartRoutine(HideAfter(failed, 2.f));
}

void RewardAdPanels::SkippedAd() {
    engine::Show(skipped, true);
    StartRoutine(HideAfter(skipped, 2.f));
}
