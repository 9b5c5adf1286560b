#include <gtest/gtest.h>

#include "app/StartingQuality.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "frontend/settings/SettingsMenu.h"
#include "tests/progression/TempStore.h"

namespace {

using engine::QualitySettings;

// A quality chosen in the settings is the one in force after a restart, and a first battle's
// measure does not overrule a choice the player made before it.
class SettingsQuality : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { QualitySettings::SetQualityLevel(2); }

    SettingsMenu& OpenMenu(engine::Runtime& rt) {
        rt.BeginBuild();
        SettingsMenu& menu = engine::GameObject::Create("settings").AddComponent<SettingsMenu>();
        rt.EndBuild();
        return menu;
    }

    TempStore temp;
};

TEST_F(SettingsQuality, TheChosenLevelIsInForceAfterARestart) {
    {
        engine::Runtime rt(std::make_unique<engine::ManualClock>());
        QualitySettings::SetQualityLevel(2);
        OpenMenu(rt).Set_Graphics(-2);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    }
    temp.Reopen();                        // the game restarts...
    QualitySettings::SetQualityLevel(2);  // ...with the runtime's own default
    app::StartingQuality starting(true, 3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    SettingsMenu& menu = OpenMenu(rt);
    EXPECT_EQ(menu.GraphicsLevel, 0) << "the menu shows the level in force";
}

// Runs a windowed start whose first battle has slow (0.5 s) frames, with or without a level
// chosen in the menu before it; returns the level in force afterwards.
int FirstBattleAfter(bool chooseFirst) {
    QualitySettings::SetQualityLevel(2);
    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    rt.RegisterScene(3, [] { engine::GameObject::Create("battle"); });
    rt.AddSystem(std::make_unique<app::StartingQuality>(true, 3));
    if (chooseFirst) {
        rt.BeginBuild();
        SettingsMenu& menu = engine::GameObject::Create("settings").AddComponent<SettingsMenu>();
        rt.EndBuild();
        menu.Set_Graphics(+1);  // 2 -> 3
    }
    engine::SceneManager::LoadScene(3);
    for (int i = 0; i < 40; ++i)
        rt.StepFrame(0.5f);
    return QualitySettings::GetQualityLevel();
}

TEST_F(SettingsQuality, AChoiceMadeBeforeTheFirstBattleEndsTheMeasure) {
    EXPECT_EQ(FirstBattleAfter(false), 0) << "slow frames pick Low when nothing was chosen";
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 0);
    temp.store().DeleteKey(SaveKeys::Quality);
    EXPECT_EQ(FirstBattleAfter(true), 3) << "the player's choice stands";
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 3);
}

}  // namespace
