/*
 * Puts fingers on an on-screen Joystick and checks its axes, its knob and base positions and which
 * finger it holds. A push lands a finger on kBase, where the base moves to meet it, and then drags
 * it by a number of radii, so expected values do not depend on the window size. The mapping tests
 * compare direction and strength, with screen y pointing down and axis y pointing up. The others
 * cover the rules of ownership: one finger at a time, taken only when it lands in the zone and let
 * go when lifted or when the joystick is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

constexpr Vec2 kBase{200.f, 500.f};  // inside the bottom-left zone of a 1280x720 window

class JoystickTest : public InputFixture {
protected:
    // Made after the InputFixture base is built, so the runtime, the input system and the window
    // size are already in place.
    Joystick& stick = Make<Joystick>("joystick");
    float r() const { return stick.radiusPixels(); }

    // Lands finger `id` on the base and pushes it by `offset` radii (screen axes, y down).
    void Push(Vec2 offset, int id = 0) {
        // Landing comes first because it sets the base to kBase, from which the following move is
        // measured.
        Down(id, kBase);
        Move(id, kBase + offset * r());
    }
};

// Pushes given in radii on screen (y down); expected axes with up positive.
struct PushCase {
    const char* name;
    Vec2 push;
    Vec2 expectedDirection;  // zero vector: both axes 0
    float expectedMagnitude;
};

class JoystickMapping : public JoystickTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(JoystickMapping, AxesFollowTheKnob) {
    const PushCase& c = GetParam();
    Push(c.push);
    Frame();
    const Vec2 axes = stick.axes();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), axes.x);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), axes.y);
    // Leaves early because dividing by the length of a zero vector below would give no usable
    // direction.
    if (c.expectedMagnitude == 0.f) {
        EXPECT_EQ(axes, Vec2(0.f)) << "inside the dead zone both axes are exactly 0";
        return;
    }
    EXPECT_NEAR(glm::length(axes), c.expectedMagnitude, 1e-4f);
    const Vec2 dir = axes / glm::length(axes);
    EXPECT_NEAR(dir.x, c.expectedDirection.x, 1e-5f);
    EXPECT_NEAR(dir.y, c.expectedDirection.y, 1e-5f);
}

// About 0.7071, each part of a unit vector at 45 degrees. It is defined above the cases so that it
// is initialised before they use it.
const float kDiag = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Pushes, JoystickMapping,
    ::testing::Values(PushCase{"Resting", {0.f, 0.f}, {0.f, 0.f}, 0.f},
                      PushCase{"TremorInsideDeadZone", {0.1f, -0.05f}, {0.f, 0.f}, 0.f},
                      PushCase{"JustInsideDeadZone", {0.149f, 0.f}, {0.f, 0.f}, 0.f},
                      PushCase{"HalfRight", {0.5f, 0.f}, {1.f, 0.f}, (0.5f - 0.15f) / 0.85f},
                      PushCase{"FullUp", {0.f, -1.f}, {0.f, 1.f}, 1.f},
                      PushCase{"FullDown", {0.f, 1.f}, {0.f, -1.f}, 1.f},
                      PushCase{"SmallDiagonal",
                               {0.2f, 0.2f},
                               {kDiag, -kDiag},
                               (0.2f * 1.41421356f - 0.15f) / 0.85f},
                      PushCase{"FarPastTheRimIsClamped", {-3.f, -3.f}, {-kDiag, kDiag}, 1.f},
                      PushCase{"PastTheRimLeft", {-2.f, 0.f}, {-1.f, 0.f}, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, SmallAndFullPushGiveTheSameDirection) {
    // Steps of 37 degrees give ten angles, and apart from 0 none lies on an axis or a diagonal,
    // where a dead zone applied to each axis separately could go unnoticed.
    for (float degrees = 0.f; degrees < 360.f; degrees += 37.f) {
        const float a = glm::radians(degrees);
        const Vec2 unit{std::cos(a), std::sin(a)};
        Push(unit * 0.25f, 0);
        const Vec2 small = stick.axes();
        // The joystick must be free before the next push, or the second landing would not be
        // taken.
        Up(0, kBase);
        Push(unit * 1.f, 0);
        const Vec2 full = stick.axes();
        Up(0, kBase);
        ASSERT_GT(glm::length(small), 0.f) << degrees;
        EXPECT_NEAR(glm::length(full), 1.f, 1e-4f) << degrees;
        const Vec2 a1 = small / glm::length(small), a2 = full / glm::length(full);
        EXPECT_NEAR(a1.x, a2.x, 1e-5f) << degrees;
        EXPECT_NEAR(a1.y, a2.y, 1e-5f) << degrees;
    }
}

TEST_F(JoystickTest, KnobIsClampedToTheBaseAndBaseFloatsUnderTheThumb) {
    EXPECT_EQ(stick.basePosition(), Vec2(0.14f * 1280.f, 0.78f * 720.f)) << "rest position";
    Push({5.f, 0.f});
    EXPECT_EQ(stick.basePosition(), kBase);
    // A push of five radii leaves the knob one radius from the base, on the same line.
    EXPECT_NEAR(stick.knobPosition().x, kBase.x + r(), 1e-3f);
    EXPECT_FLOAT_EQ(stick.knobPosition().y, kBase.y);
    // Coming back inside the rim moves the knob with the finger again.
    Move(0, kBase + Vec2(0.f, 0.5f * r()));
    EXPECT_NEAR(glm::length(stick.knobPosition() - kBase), 0.5f * r(), 1e-3f);
}

TEST_F(JoystickTest, RadiusScalesWithTheWindow) {
    const float small = stick.radiusPixels();
    Input::SetScreenSize(1920, 1080);
    // The radius is 130 pixels at 1920x1080 and shrinks with the UI scale: at 1280x720 it is 130 *
    // 2/3, about 86.7.
    EXPECT_FLOAT_EQ(stick.radiusPixels(), 130.f);
    EXPECT_NEAR(small, 130.f * 2.f / 3.f, 1e-4f);
}

TEST_F(JoystickTest, LocksTheFirstFingerAndIgnoresOthers) {
    Down(0, kBase);
    Down(1, kBase + Vec2(40.f, 40.f));  // a second thumb in the zone
    EXPECT_EQ(stick.fingerId(), 0);
    // The second finger stays unowned, so it remains free for other controls.
    EXPECT_FALSE(Input::FindPointer(1)->owned);
    Move(1, kBase + Vec2(-r(), 0.f));
    EXPECT_EQ(stick.axes(), Vec2(0.f)) << "the other finger does not move the knob";
    Move(0, kBase + Vec2(0.f, -r()));
    EXPECT_NEAR(stick.axes().y, 1.f, 1e-5f);

    Up(1, kBase);
    EXPECT_TRUE(stick.held()) << "lifting the other finger does not release the joystick";
    Up(0, kBase);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.axes(), Vec2(0.f));
    Frame();

    // Finger 1 came down while the joystick was busy and is not handed over later; a new
    // finger is taken.
    Down(2, {100.f, 600.f});
    EXPECT_EQ(stick.fingerId(), 2);
    EXPECT_EQ(stick.basePosition(), Vec2(100.f, 600.f));
}

TEST_F(JoystickTest, OnlyTakesFingersLandingInItsZone) {
    // These points lie right of the zone, above it and exactly on its right edge. The edge at x =
    // 640, half the window's width, is outside, while 639 is inside.
    for (Vec2 p : {Vec2{900.f, 600.f}, Vec2{200.f, 100.f}, Vec2{640.f, 500.f}}) {
        Down(5, p);
        EXPECT_FALSE(stick.held()) << p.x << "," << p.y;
        Move(5, p + Vec2(0.f, -100.f));
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
        Up(5, p);
        Frame();
    }
    Down(5, {639.f, 719.f});
    EXPECT_TRUE(stick.held()) << "the zone's far corner is inside";
}

TEST_F(JoystickTest, HidingTheJoystickLetsGoOfItsFinger) {
    Push({1.f, 0.f});
    ASSERT_NEAR(Input::GetAxis("Horizontal"), 1.f, 1e-5f);
    stick.gameObject().SetActive(false);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // The finger is still down and known to Input. Only the joystick's claim on it has ended.
    EXPECT_FALSE(Input::FindPointer(0)->owned);

    // Shown again while the same finger still moves: it does not pick the finger back up.
    stick.gameObject().SetActive(true);
    // A move never claims a finger, only a landing does, so the joystick stays free until finger 3
    // comes down.
    Move(0, kBase + Vec2(0.f, -r()));
    EXPECT_FALSE(stick.held());
    Up(0, kBase);
    Push({0.f, -1.f}, 3);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.f, 1e-5f);
}

TEST_F(JoystickTest, HeldAxesPersistAcrossFramesUntilRelease) {
    Push({0.f, -1.f});
    // No events are fed in these frames: a thumb held still must keep its axes, not have them
    // cleared like an edge.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_NEAR(Input::GetAxis("Vertical"), 1.f, 1e-5f) << "frame " << i;
    }
    Up(0, kBase);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

}  // namespace
