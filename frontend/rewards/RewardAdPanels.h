#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class PlayerSelManager;
class SpinWheel;

// What each rewarded offer grants, by its reward number, and the three short panels that
// follow an ad (success, skipped, none available). One per scene that has offers (the main
// menu and the battle); each registers itself as the instance.
//
// Reward numbers: 2 free coins in the menu, 5 free coins in a battle (FreeCoins() each), 7 the
// revive, 9 one ad toward unlocking the browsed character, 10 a free spin, 11 the battle with
// the fighter chosen on the character-choice panel (0.1 s of game time later), 12 the won
// battle's prize once more (the level-complete panel's offer). Any other number grants nothing. A
// grant whose target is gone, or no longer waiting for it, is skipped.
class RewardAdPanels : public engine::Component {
public:
    // What a free-coins ad pays (the ad pacing's data: on the scale of a win, not above it).
    static int FreeCoins();
    enum Reward {
        FreeCoinsMenu = 2,
        FreeCoinsBattle = 5,
        Revive = 7,
        UnlockCharacter = 9,
        FreeSpinReward = 10,
        ChosenCharacter = 11,
        DoublePrize = 12,
    };

    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::GameObject> skipped;
    engine::Ref<engine::GameObject> failed;
    engine::Ref<PlayerSelManager> _playerSelManager;
    static inline engine::Ref<RewardAdPanels> instance;
    engine::Ref<SpinWheel> Wheel;

    void Start() override;

    void CheckAndGiveReward(int RewardNum);
    void RewardSuccess();
    void NoAdAvailable();
    void SkippedAd();

    // Each grants its outcome directly, without an ad.
    void LineIn();
    void FreeCoinsAddMainMenu();
    void FreeCoinsAddGamePLay();
    void ExtraLife();
    void UnlockWithAd();
    void FreeSpin();
    // Pays the offered prize once more, once, while the offer is in the save.
    void DoubleReward();
    // A won prize is waiting to be doubled and a rewarded ad is ready to pay for it.
    static bool DoubleRewardOffered();
    // Kept for the scene's controls; no reward number leads to them and they grant nothing.
    void TrippleReward() {}
    void DoubleRewardFreeM() {}
    void ExtraTime() {}

private:
    engine::Routine LineInAfter(float seconds);
    engine::Routine SpinThenHide();
    engine::Routine HideAfter(engine::Ref<engine::GameObject> panel, float seconds);
};
