#pragma once

#include "battle/BattleDifficulty.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/GameManager.h"
#include "battle/LvlManager.h"
#include "battle/Q_Timer.h"
#include "battle/UIManager.h"
#include "data/AppController.h"
#include "data/PlayerSelection.h"
#include "progression/CurrencyManager.h"

// Drops the battle's singletons and the timer's listeners and puts the player's choices back,
// so a battle test starts as the game does and leaves nothing to the next.
inline void ResetBattleStatics() {
    GameManager::Instance.reset();
    UIManager::Instance.reset();
    Q_Timer::instance.reset();
    LvlManager::Instance.reset();
    EnemyCollectiveController::Instance.reset();
    CurrencyManager::instance.reset();
    Q_Timer::OnTimeUp.Clear();
    GameManager::battleEnded.Clear();
    AppController::SelectedEnvironment = 0;
    AppController::SelectedLevelId = 0;
    PlayerSelection::selectedPlayer = 0;
    // The curve loaded with a scene's assets would otherwise set the next test's clocks.
    BattleDifficulty::UseCurve(nullptr);
    BattleDifficulty::SetOverride(std::nullopt);
}
