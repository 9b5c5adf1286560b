#pragma once

#include "engine/core/Component.h"

// On each character's menu model: how that character is unlocked. When the clone is enabled it
// tells the live roster to set its buy and ad buttons accordingly.
class PlayerStatus : public engine::Component {
public:
    enum class UnlockStates : int { UnlockWithAd = 0, UnlockByCoins = 1, UnlockByLevles = 2 };

    UnlockStates CurrentUnlockState = UnlockStates::UnlockByCoins;
    int AdsToWatch = 2;  // ads that unlock an UnlockWithAd character

    void OnEnable() override;
};
