#include "tests/battle/BattleFixture.h"

namespace {

class ReviveTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Build();
        Pick(2);
        Step(1);
    }
};

TEST_F(ReviveTest, CountdownShowsNoThanksAt1Point2AndHidesReviveAt2) {
    s.joystick->SetActive(false);
    s.gm->RevPanel();
    StepSeconds(0.96);
    EXPECT_TRUE(s.gm->_isGameRunning);  // the dying second is still live
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(0.06);  // 1.02
    EXPECT_FALSE(s.gm->_isGameRunning);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_TRUE(s.joystick->activeSelf());
    EXPECT_NEAR(s.ring->fillAmount, 1.f, 0.03f);

    StepSeconds(1.14);  // 1.16 into the countdown
    EXPECT_FALSE(s.noThanks->activeSelf());
    StepSeconds(0.08);  // 1.24
    EXPECT_TRUE(s.noThanks->activeSelf());
    EXPECT_NEAR(s.ring->fillAmount, 0.38f, 0.03f);
    EXPECT_TRUE(s.revBtn->activeSelf());
    StepSeconds(0.72);  // 1.96
    EXPECT_TRUE(s.revBtn->activeSelf());
    StepSeconds(0.08);  // 2.04
    EXPECT_FALSE(s.revBtn->activeSelf());
    EXPECT_LE(s.ring->fillAmount, 0.01f);

    // The panel waits with only the no-thanks button; the countdown never times out.
    StepSeconds(5.0);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_FALSE(s.ui->LevelFailedPanel->activeSelf());
    s.gm->NoThanks();
    StepSeconds(1.1);
    EXPECT_TRUE(s.ui->LevelFailedPanel->activeSelf());
}

TEST_F(ReviveTest, ReviveGoesBackToLiveAndTheFirstCountdownStillEnds) {
    s.gm->RevPanel();
    StepSeconds(1.5);
    s.gm->GetRevive();
    EXPECT_TRUE(s.gm->_isGameRunning);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(1.6);  // the first countdown ends at 3.0
    EXPECT_FALSE(s.revBtn->activeSelf());
    // A later death offers no revive, only no-thanks.
    s.gm->RevPanel();
    StepSeconds(2.5);
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_FALSE(s.revBtn->activeSelf());
    EXPECT_TRUE(s.noThanks->activeSelf());
}

TEST_F(ReviveTest, SecondDeathInTheDyingSecondStartsASecondCountdown) {
    s.gm->RevPanel();
    StepSeconds(0.5);
    s.gm->RevPanel();
    StepSeconds(0.7);  // 1.2: the first countdown is showing the panel
    ASSERT_TRUE(s.revivePanel->activeSelf());
    s.gm->GetRevive();
    StepSeconds(0.1);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(0.3);  // 1.6: the second one opens the panel again
    EXPECT_TRUE(s.revivePanel->activeSelf());
    EXPECT_FALSE(s.gm->_isGameRunning);
}

TEST_F(ReviveTest, PauseHoldsTheCountdownAndTheTimer) {
    s.gm->RevPanel();
    StepSeconds(0.5);
    const float time = s.timer->_time;
    const std::string label = s.timer->_timeText->text;
    s.ui->Pausebtn();
    EXPECT_TRUE(s.ui->_gamePaused);
    EXPECT_TRUE(s.ui->_pausePanel->activeSelf());
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(s.timer->_time, time);
    EXPECT_EQ(s.timer->_timeText->text, label);
    EXPECT_FALSE(s.revivePanel->activeSelf());  // the dying second does not pass
    s.ui->resume();
    EXPECT_FALSE(s.ui->_pausePanel->activeSelf());
    StepSeconds(0.4);
    EXPECT_LT(s.timer->_time, time);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    StepSeconds(0.2);  // 1.1 s of game time after the death
    EXPECT_TRUE(s.revivePanel->activeSelf());
}

}  // namespace
