#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/Helicopter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class HelicopterFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 30.f;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Random::Seed(3);
    }
    // Vertical sync is a global setting and one test turns it off, so it is put back for the tests
    // that follow.
    void TearDown() override { engine::QualitySettings::SetVSyncCount(1); }

    Helicopter& Make(float minRange, float maxRange) {
        // Authored before it wakes, as a template or scene would.
        GameObject& body = GameObject::Create("helicopter");
        // Kept inactive while the ranges and rotor are filled in, because the first sway step runs
        // on activation and would otherwise read unset values.
        body.SetActive(false);
        rotor = &GameObject::Create("rotor", &body.transform());
        Helicopter& h = body.AddComponent<Helicopter>();
        h.Blades = *rotor;
        h._minrange = minRange;
        h._maxrange = maxRange;
        body.SetActive(true);
        return h;
    }
    // The body's yaw and pitch as the sway routine wrote them (degrees).
    static Vec3 Angles(const Helicopter& h) { return h.transform().localEulerAngles(); }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    GameObject* rotor = nullptr;
};

TEST_F(HelicopterFixture, MakingOneTurnsVerticalSyncOn) {
    // Turned off first, so that the 1 read below can only come from making the helicopter.
    engine::QualitySettings::SetVSyncCount(0);
    Make(2.f, 2.f);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
}

TEST_F(HelicopterFixture, EqualLimitsSwingTheYawBetweenPlusAndMinusTwoDegrees) {
    Helicopter& h = Make(2.f, 2.f);
    float lo = 0.f, hi = 0.f, previous = 0.f, largestStep = 0.f;
    // At 1/300 degree a frame, 0 to 2 takes 600 frames and 2 down to -2 another 1200, so 3000
    // frames reach both ends.
    for (int frame = 0; frame < 3000; ++frame) {
        rt.StepFrame(kDt);
        const float yaw = Angles(h).y;
        lo = std::min(lo, yaw);
        hi = std::max(hi, yaw);
        largestStep = std::max(largestStep, std::abs(yaw - previous));
        previous = yaw;
    }
    constexpr float kStep = 1.f / 300.f;
    EXPECT_NEAR(hi, 2.f, 2 * kStep);
    EXPECT_NEAR(lo, -2.f, 2 * kStep);
    EXPECT_LE(largestStep, kStep + 1e-4f) << "1/300 degree per frame: 10 s a degree at 30 fps";
    EXPECT_NEAR(Angles(h).z, 0.f, 1e-5f) << "no roll";
}

TEST_F(HelicopterFixture, TheRandomTurnNeverShowsBeforeTheFirstSwayStep) {
    Helicopter& h = Make(30.f, 30.f);  // the first step runs as it is enabled
    // Equal limits leave the random draw one possible value, 30.
    EXPECT_NEAR(h.a, 30.f, 1e-6f);
    EXPECT_NEAR(Angles(h).y, 0.f, 1e-4f) << "the 30 degree turn was replaced at once";
    rt.StepFrame(kDt);
    EXPECT_NEAR(Angles(h).y, 1.f / 300.f, 1e-4f);
}

TEST_F(HelicopterFixture, TheTiltCounterClimbsPausesAndFeedsThePitch) {
    Helicopter& h = Make(1.f, 1.f);
    // 300 frames to one degree of nose up, then the half-second pause before nose down.
    for (int frame = 0; frame < 300; ++frame)
        rt.StepFrame(kDt);
    // The counter gains about 1 a frame, and 300 of it make one degree of pitch.
    EXPECT_NEAR(h.c, 300.f, 1.f);
    for (int frame = 0; frame < 10; ++frame)
        rt.StepFrame(kDt);
    EXPECT_NEAR(h.c, 300.f, 1.f) << "holding at the top for 0.5 s";
    EXPECT_NEAR(Angles(h).x, h.c / 300.f, 0.01f) << "the sway step writes the pitch";
    for (int frame = 0; frame < 20; ++frame)
        rt.StepFrame(kDt);
    // The 0.5 s pause lasts 15 frames. Of the 30 frames since the top, about 15 are left for the
    // descent, which brings the counter to roughly 285.
    EXPECT_LT(h.c, 295.f) << "and then coming down";
}

TEST_F(HelicopterFixture, TheRotorTurnsATenthOfTheBladeSpeedEachFrame) {
    Helicopter& h = Make(2.f, 2.f);
    h._bladeSpeed = 30.f;
    for (int frame = 0; frame < 10; ++frame)
        rt.StepFrame(kDt);
    // Reads the local rotation, so the sway of the body does not mix into the rotor's angle.
    const Vec3 forward = rotor->transform().localRotation() * engine::kForward;
    // A blade speed of 30 gives 3 degrees a frame, and 10 frames make 30.
    EXPECT_NEAR(engine::YawOf(forward), 30.f, 1e-3f);
}

TEST_F(HelicopterFixture, EachEnableStartsOneMoreSwayAndTiltRoutine) {
    Helicopter& h = Make(2.f, 2.f);
    rt.StepFrame(kDt);
    const int base = rt.routineCount();
    EXPECT_EQ(base, 2);
    h.SetEnabled(false);  // the component only: its routines carry on
    h.SetEnabled(true);
    rt.StepFrame(kDt);
    // Two routines from the first enable are still running beside two new ones, four in total.
    EXPECT_EQ(rt.routineCount(), base + 2);

    h.gameObject().SetActive(false);  // the object: every routine ends
    // The count is 0 straight away, with no frame stepped in between.
    EXPECT_EQ(rt.routineCount(), 0);
    h.gameObject().SetActive(true);
    EXPECT_EQ(rt.routineCount(), 2);
}

TEST_F(HelicopterFixture, ZeroRangeIdlesInsteadOfSpinningForever) {
    Helicopter& h = Make(0.f, 0.f);
    // Getting through this loop is part of the test: a routine that never yielded would keep
    // StepFrame from returning.
    for (int frame = 0; frame < 60; ++frame)
        rt.StepFrame(kDt);
    EXPECT_NEAR(Angles(h).y, 0.f, 1e-3f);
    // One sway routine, and the tilt pair (nose down lingers half a second beside nose up).
    EXPECT_LE(rt.routineCount(), 3);
}

// The tilt hands over in a fixed order: nose up holds half a second at the top before nose
// down starts, while nose down starts nose up at once and only lingers itself, so the nose
// never rests at the bottom.
struct HandOverCase {
    const char* name;
    float extreme;         // the tilt counter's turning point
    int minHold, maxHold;  // frames it is seen there
};

class TiltHandOverTest : public HelicopterFixture,
                         public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(TiltHandOverTest, TheNoseRestsOnlyAtTheTop) {
    const HandOverCase& c = GetParam();
    Helicopter& h = Make(1.f, 1.f);  // 300 steps to a degree each way
    int held = 0;
    bool reached = false;
    for (int frame = 0; frame < 2000; ++frame) {
        rt.StepFrame(kDt);
        if (h.c == c.extreme) {
            reached = true;
            ++held;
        } else if (reached) {
            break;
        }
    }
    ASSERT_TRUE(reached) << c.name;
    EXPECT_GE(held, c.minHold) << c.name;
    EXPECT_LE(held, c.maxHold) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, TiltHandOverTest,
                         ::testing::Values(HandOverCase{"top: half a second", 300.f, 15, 16},
                                           HandOverCase{"bottom: straight back up", -300.f, 1, 1}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
