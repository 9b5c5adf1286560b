#include "progression/PlayerStatus.h"

#include "engine/core/Log.h"
#include "progression/PlayerSelManager.h"

void PlayerStatus::OnEnable() {
    PlayerSelManager* roster = PlayerSelManager::Instance.get();
    if (!roster) return;
    switch (CurrentUnlockState) {
        case UnlockStates::UnlockByCoins:
            roster->UnlockWithCoinsFun();
            engine::Log::Info("UnlockingWithCoins");
            break;
        case UnlockStates::UnlockWithAd:
            // A count of 0 keeps the requirement the last ad-unlock character left.
            if (AdsToWatch != 0) PlayerSelManager::AdsToWatchNum = AdsToWatch;
            roster->UnlockWithAdFun();
            engine::Log::Info("UnlockingWithAd");
            break;
        case UnlockStates::UnlockByLevles:
            // No level count unlocks a character: it is bought or unlocked by ads.
            break;
    }
}
