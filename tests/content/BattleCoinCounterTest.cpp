/*
 * Builds the battle scene on a manual clock, drives it into the level-failed state and checks that
 * the coin label under that panel equals the currency manager's balance, both at rest and straight
 * after coins are added and taken. The managers are reached through static instances, so the
 * battle statics are reset before the scene is built and again at the end.
 */
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "content/BattleScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "progression/CurrencyManager.h"
#include "progression/CurrencyUi.h"
#include "tests/battle/BattleStatics.h"
#include "tests/support/TempStore.h"

namespace {

// The level-failed panel offers coins for an ad; its counter shows them arrive.
TEST(BattleCoinCounter, TheLevelFailedPanelsCounterFollowsTheBalance) {
    engine::Log::SetConsoleEnabled(false);
    ResetBattleStatics();
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::UiSystem::Install(rt);
    ASSERT_TRUE(content::LoadBattleAssets().ok());
    rt.RegisterScene(3, [] { content::BuildBattleScene(); });
    rt.LoadSceneNow(3);
    rt.StepFrame(0.02f);
    ASSERT_TRUE(GameManager::Instance && UIManager::Instance && CurrencyManager::instance);
    GameManager::Instance->LvlFailed();
    // The panel may open some frames after the call, so up to 40 frames of 0.05 s, two seconds of
    // stepped time, are allowed.
    for (int i = 0; i < 40 && !UIManager::Instance->LevelFailedPanel->activeSelf(); ++i)
        rt.StepFrame(0.05f);
    ASSERT_TRUE(UIManager::Instance->LevelFailedPanel->activeInHierarchy());
    rt.StepFrame(0.05f);  // the counter's first frame

    CurrencyUi* counter =
        UIManager::Instance->LevelFailedPanel->GetComponentInChildren<CurrencyUi>();
    ASSERT_TRUE(counter && counter->_coinsText);
    const int before = CurrencyManager::instance->GetCoins();
    EXPECT_EQ(counter->_coinsText->text, std::to_string(before));
    CurrencyManager::instance->AddCoins(1000);  // the free-coins reward
    // No frame is stepped between the change and this check, so the label has to change with the
    // balance itself; a refresh on the next frame would be too late.
    EXPECT_EQ(counter->_coinsText->text, std::to_string(before + 1000));
    CurrencyManager::instance->SubtractCoins(1);
    EXPECT_EQ(counter->_coinsText->text, std::to_string(before + 999));
    ResetBattleStatics();
    engine::Time::SetTimeScale(1.f);
}

}  // namespace
