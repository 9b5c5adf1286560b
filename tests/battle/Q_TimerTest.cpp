/*
 * Checks the battle clock: the text it shows, when it raises OnTimeUp and when it stands still.
 * The text table calls Q_Timer::TimeText directly, while the other tests build a battle through
 * BattleFixture, pick a fighter, step frames and read the timer back. CountRaises adds a listener,
 * so it has to come before the frames whose raises are counted.
 */
#include "tests/battle/BattleFixture.h"

namespace {

struct TextCase {
    float time;
    const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimeTextTest, MinutesAndSecondsOfTheTruncatedTime) {
    // The cast drops the fraction towards zero: 99.9 becomes 99 and reads 01:39, and -0.1 becomes
    // 0 and reads 00:00.
    EXPECT_EQ(Q_Timer::TimeText(static_cast<int>(GetParam().time)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTextTest,
                         ::testing::Values(TextCase{100.f, "01:40"}, TextCase{59.f, "00:59"},
                                           TextCase{600.f, "10:00"}, TextCase{0.f, "00:00"},
                                           TextCase{-0.1f, "00:00"}, TextCase{99.9f, "01:39"},
                                           TextCase{3599.f, "59:59"}));

class TimerTest : public BattleFixture {
protected:
    int raised = 0;
    void CountRaises() {
        Q_Timer::OnTimeUp.Add([this] { ++raised; });
    }
};

TEST_F(TimerTest, RaisesTimeUpOnceAfterTheLevelsTimeOfLivePlay) {
    Build(3, 9, 100.f);
    CountRaises();
    Pick(2);
    Step(1);
    EXPECT_EQ(s.timer->_timeText->text, "01:39");  // truncated from the first live frame
    // With the first frame this comes just short of 100 s, so the next 0.1 s carries the clock to
    // its end.
    StepSeconds(99.9);
    EXPECT_EQ(raised, 0);
    StepSeconds(0.1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(s.timer->timeUp);
    EXPECT_EQ(s.timer->_timeText->text, "00:00");
    // Further frames at the end of the clock must not raise the event again.
    StepSeconds(5.0);
    EXPECT_EQ(raised, 1);
}

// Behind the character choice the clock shows the level's own time, not the default 01:40.
TEST_F(TimerTest, LabelShowsTheLevelsTimeFromTheMomentTheLevelSetsIt) {
    Build(3, 9, 60.f);
    EXPECT_FLOAT_EQ(s.timer->_time, 60.f);
    EXPECT_EQ(s.timer->_timeText->text, "01:00");
    EXPECT_FALSE(s.timer->timeUp);
    // Nobody is picked yet, so these three seconds must not count.
    StepSeconds(3.0);
    EXPECT_EQ(s.timer->_timeText->text, "01:00");
    Pick(2);
    Step(1);
    EXPECT_EQ(s.timer->_timeText->text, "00:59");
}

TEST_F(TimerTest, OvershootBelowZeroShowsZeroAndRaisesOnThatFrame) {
    Build();
    CountRaises();
    Pick(5);
    s.timer->_time = 0.4f;
    rt.maxDeltaTime = 1.f;  // a 0.5 s frame, unclamped
    rt.StepFrame(0.5f);
    // 0.4 - 0.5 = -0.1: the field keeps the overshoot, and just the label stops at zero.
    EXPECT_NEAR(s.timer->_time, -0.1f, 1e-5f);
    EXPECT_EQ(s.timer->_timeText->text, "00:00");
    EXPECT_EQ(raised, 1);
    rt.StepFrame(0.5f);
    EXPECT_EQ(raised, 1);
}

TEST_F(TimerTest, CountingUpNeverRaises) {
    Build();
    CountRaises();
    Pick(2);
    s.timer->forward = true;
    s.timer->startTime(10.f);
    StepSeconds(5.0);
    // Counting up from 10 for five seconds gives 15; the tolerance leaves room for whole frames.
    EXPECT_NEAR(s.timer->_time, 15.f, 0.05f);
    EXPECT_EQ(raised, 0);
}

TEST_F(TimerTest, StandsStillWhileTheBattleIsNotLive) {
    Build();
    Pick(2);
    StepSeconds(1.0);
    // The time scale is left alone, so it is this flag that has to hold the clock.
    s.gm->_isGameRunning = false;
    const float t = s.timer->_time;
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(s.timer->_time, t);
}

// Time is up on the frame the clock reaches zero, exactly zero included, and not a frame
// before. Quarter seconds count down without rounding.
struct ZeroCase {
    float start;
    int framesToTimeUp;  // frames of 0.25 s
};

class TimeUpAtZeroTest : public TimerTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(TimeUpAtZeroTest, RaisesOnTheFrameItReachesZero) {
    const ZeroCase c = GetParam();
    Build();
    CountRaises();
    Pick(5);
    s.timer->_time = c.start;
    rt.maxDeltaTime = 1.f;
    // Runs every frame but the last. From 0.6 the clock passes 0.35 and 0.1 here, then falls to
    // -0.15 on the third frame; a row of one frame skips the loop.
    for (int frame = 1; frame < c.framesToTimeUp; ++frame) {
        rt.StepFrame(0.25f);
        ASSERT_EQ(raised, 0) << "at " << s.timer->_time;
    }
    rt.StepFrame(0.25f);
    EXPECT_EQ(raised, 1) << "at " << s.timer->_time;
    EXPECT_TRUE(s.timer->timeUp);
    EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Lost);  // an attacker's clock ran out
}

INSTANTIATE_TEST_SUITE_P(Table, TimeUpAtZeroTest,
                         ::testing::Values(ZeroCase{0.25f, 1},   // exactly 0
                                           ZeroCase{0.5f, 2},    // exactly 0, a frame later
                                           ZeroCase{0.6f, 3},    // 0.1, then below
                                           ZeroCase{0.1f, 1}));  // straight below

}  // namespace
