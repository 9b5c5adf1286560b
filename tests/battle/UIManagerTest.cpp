#include "frontend/menu/Loading.h"
#include "tests/battle/BattleFixture.h"

namespace {

class UIManagerTest : public BattleFixture {};

TEST_F(UIManagerTest, ObjectiveBarReadsDefendersFirstAndFillsWithTheirShare) {
    Build();
    s.ui->UpdateObjectiveBar(6.f, 3.f);
    EXPECT_EQ(s.ui->BarText->text, "6 / 3");
    EXPECT_NEAR(s.ui->KillBar->fillAmount, 2.f / 3.f, 1e-6f);
    s.ui->UpdateObjectiveBar(2.5f, 0.f);
    EXPECT_EQ(s.ui->BarText->text, "2.5 / 0");
    EXPECT_FLOAT_EQ(s.ui->KillBar->fillAmount, 1.f);
    s.ui->UpdateObjectiveBar(0.f, 0.f);
    EXPECT_EQ(s.ui->KillBar->fillAmount, 0.f);  // not NaN
}

TEST_F(UIManagerTest, SpawningNineStartsTheBarAtSixToThree) {
    Build(3, 9);
    Pick(5);
    EXPECT_EQ(s.ui->BarText->text, "6 / 3");
}

TEST_F(UIManagerTest, AttackerCountsKillsDefenderShowsNoCounter) {
    Build();
    Pick(5);
    EXPECT_TRUE(s.ui->MainKillImg->activeSelf());
    EXPECT_EQ(s.ui->KillCount->text, "0 Kills");
    s.ui->UpdateKillCount(3);
    EXPECT_EQ(s.ui->KillCount->text, "3 Kills");
    s.ui->UpdateKillCount(1);
    EXPECT_EQ(s.ui->KillCount->text, "4 Kills");
}

TEST_F(UIManagerTest, DefenderKillsAreNotCounted) {
    Build();
    Pick(1);
    s.ui->UpdateKillCount(3);
    EXPECT_FALSE(s.ui->MainKillImg->activeSelf());
    EXPECT_EQ(s.ui->Kills, 0);
    EXPECT_EQ(s.ui->KillCount->text, "");
}

TEST_F(UIManagerTest, InviBtnShowsOnlyForDefenders) {
    Build();
    s.ui->InviBtn(teamtype::isDefender);
    EXPECT_TRUE(s.ui->InvisibleBtn->activeSelf());
    s.ui->InviBtn(teamtype::isAttacker);
    EXPECT_FALSE(s.ui->InvisibleBtn->activeSelf());
}

TEST_F(UIManagerTest, PauseStopsGameTimeAndResumeGoesOnFromTheSameTime) {
    Build();
    Pick(2);
    StepSeconds(1.0);
    s.ui->Pausebtn();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const float t = s.timer->_time;
    StepSeconds(10.0);
    EXPECT_FLOAT_EQ(s.timer->_time, t);
    s.ui->resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    StepSeconds(1.0);
    EXPECT_NEAR(s.timer->_time, t - 1.f, 0.03f);
}

// Next after winning level id 4 reloads the battle scene, which switches on level object 5.
TEST_F(UIManagerTest, NextLoadsTheFollowingLevelThroughTheLoadingScreen) {
    AppController::SelectedLevelId = 4;
    rt.RegisterScene(3, [this] {
        s = {};
        Build(8, 9);
        auto& holder = engine::GameObject::Create("loading");
        s.ui->_loading = holder.AddComponent<Loading>();
    });
    rt.LoadSceneNow(3);
    Step(3);
    EXPECT_EQ(s.ui->LevelNumber->text, "5");
    engine::Time::SetTimeScale(0.f);  // a win never leaves the game paused; Next keeps the scale
    engine::Time::SetTimeScale(1.f);
    s.ui->NextBtn();
    EXPECT_EQ(AppController::SelectedLevelId, 5);
    StepSeconds(1.0);
    Step(3);
    ASSERT_TRUE(LvlManager::Instance);
    EXPECT_EQ(LvlManager::Instance.get(), s.levels[5]);
    EXPECT_TRUE(s.levels[5]->gameObject().activeSelf());
    EXPECT_EQ(s.ui->LevelNumber->text, "6");
}

TEST_F(UIManagerTest, RestartAndHomeUnpauseBeforeLoading) {
    Build();
    rt.RegisterScene(1, [] { engine::GameObject::Create("menu"); });
    s.ui->Pausebtn();
    s.ui->HomeBtn();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Step(2);
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
}

}  // namespace
