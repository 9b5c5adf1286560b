#include <gtest/gtest.h>

#include "app/StartingQuality.h"
#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "frontend/settings/SettingsMenu.h"
#include "tests/support/TempStore.h"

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
    app::StartingQuality::Settle([](int) { return 1.f; });
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    SettingsMenu& menu = OpenMenu(rt);
    EXPECT_EQ(menu.GraphicsLevel, 0) << "the menu shows the level in force";
}

// A choice made in the settings before the level was ever measured (a run that opened the
// settings first) stands at the next start: nothing is measured over it.
TEST_F(SettingsQuality, AChoiceMadeInTheSettingsIsNeverMeasuredOver) {
    {
        engine::Runtime rt(std::make_unique<engine::ManualClock>());
        QualitySettings::SetQualityLevel(2);
        OpenMenu(rt).Set_Graphics(+1);  // 2 -> 3
    }
    temp.Reopen();
    QualitySettings::SetQualityLevel(2);
    bool measured = false;
    app::StartingQuality::Settle([&](int) {
        measured = true;
        return 500.f;
    });
    EXPECT_FALSE(measured);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(temp.store().GetInt(SaveKeys::Quality, -1), 3);
}

}  // namespace
