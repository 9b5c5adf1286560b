/*
 * Feeds raw touch, mouse and key events to the joystick, the swipe area and the hit button, and
 * checks which control takes a finger and what the game then reads. Events reach the controls as
 * they are fed, so held() and fingerId() can be checked at once, while axis readings and hits are
 * collected when a frame is stepped. A touch is offered to the UI handler first and goes on to the
 * controls if that declines it; whoever takes the finger keeps it until it lifts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/input/HitButton.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/SwipeArea.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

// Reads the axes where the game does: in Update.
struct AxisProbe : Component {
    std::vector<float> mouseX;
    std::vector<Vec2> move;
    void Update() override {
        mouseX.push_back(Input::GetAxis("Mouse X"));
        move.push_back({Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")});
    }
};

// A stand-in for the UI: takes pointers that land in its rectangle.
struct FakeUi : PointerHandler {
    Vec2 min, max;
    std::vector<std::string> calls;
    FakeUi(Vec2 lo, Vec2 hi) : min(lo), max(hi) {}
    bool PointerDown(int id, Vec2 p) override {
        // Logged before the rectangle is tested, so a declined touch leaves a "down" entry too.
        // The upper bounds are exclusive: with x from 100 to 300, a touch at 300 is declined.
        calls.push_back("down " + std::to_string(id));
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    void PointerMove(int id, Vec2) override { calls.push_back("move " + std::to_string(id)); }
    void PointerUp(int id, Vec2) override { calls.push_back("up " + std::to_string(id)); }
};

class TouchControlsTest : public InputFixture {
protected:
    // Members are made in declaration order, so the probe is created after both controls whose
    // axes it reads.
    Joystick& stick = Make<Joystick>("joystick");
    SwipeArea& swipe = Make<SwipeArea>("swipe");
    AxisProbe& probe = Make<AxisProbe>("probe");
};

TEST_F(TouchControlsTest, SwipeReportsThisFramesHorizontalDragOnly) {
    Down(1, {900.f, 300.f});
    Frame();
    // Positions are absolute: 900 to 964 is 64 px in total, read as 64 / 1280 * 128 = 6.4.
    Move(1, {940.f, 250.f});  // vertical movement does not count
    Move(1, {964.f, 400.f});
    Frame();
    Frame();  // the finger rests
    // From 964 by way of 900 to 880 is -84 px, read as -84 / 1280 * 128 = -8.4; the last 20 px
    // come with the lift itself.
    Move(1, {900.f, 400.f});
    Up(1, {880.f, 400.f});  // the movement of the last event still counts
    Frame();
    Frame();
    ASSERT_EQ(probe.mouseX.size(), 5u);
    EXPECT_FLOAT_EQ(probe.mouseX[0], 0.f);
    EXPECT_FLOAT_EQ(probe.mouseX[1], 64.f / 1280.f * 128.f);
    EXPECT_FLOAT_EQ(probe.mouseX[2], 0.f);
    EXPECT_FLOAT_EQ(probe.mouseX[3], -84.f / 1280.f * 128.f);
    EXPECT_FLOAT_EQ(probe.mouseX[4], 0.f);
}

TEST_F(TouchControlsTest, SwipeOfTheSameShareOfTheWidthTurnsAlikeOnEveryWindow) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2400, 1080}}) {
        Input::SetScreenSize(w, h);
        const Vec2 start{0.7f * w, 0.5f * h};
        Down(1, start);
        // A tenth of the width is 128 px on the first window and 240 px on the last, and both read
        // 0.1 * 128 = 12.8.
        Move(1, start + Vec2(0.1f * w, 0.f));
        Frame();
        Up(1, start);
        Frame();
        // The lift takes the finger back to its start and has a reading of its own, so the drag's
        // reading is the last but one.
        EXPECT_NEAR(probe.mouseX[probe.mouseX.size() - 2], 12.8f, 1e-4f) << w << "x" << h;
    }
}

TEST_F(TouchControlsTest, SwipeIgnoresFingersOutsideItsHalfAndASecondFinger) {
    Down(1, {300.f, 100.f});  // left half, above the joystick's zone
    Move(1, {500.f, 100.f});
    EXPECT_FALSE(swipe.held());
    Down(2, {800.f, 300.f});
    // Finger 2 already holds the area, so the 100 px that finger 3 travels add nothing.
    Down(3, {1000.f, 300.f});
    Move(3, {1100.f, 300.f});
    EXPECT_EQ(swipe.fingerId(), 2);
    EXPECT_FLOAT_EQ(swipe.frameDeltaPixels(), 0.f);
}

TEST_F(TouchControlsTest, JoystickAndSwipeWorkAtTheSameTimeOnTheirOwnFingers) {
    const Vec2 thumb{200.f, 500.f}, finger{900.f, 400.f};
    const float r = stick.radiusPixels();
    Down(0, thumb);
    Down(1, finger);
    Frame();
    // Both move in the same frame, events interleaved as a touch screen sends them.
    Move(0, thumb + Vec2(r, 0.f));
    Move(1, finger + Vec2(32.f, 0.f));
    // The stick reads where the thumb ends up, not the sum of its moves: straight above the start,
    // the earlier push to the right leaves no x.
    Move(0, thumb + Vec2(0.f, -r));
    Move(1, finger + Vec2(64.f, 0.f));
    Frame();
    EXPECT_NEAR(probe.move.back().x, 0.f, 1e-5f);
    EXPECT_NEAR(probe.move.back().y, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(probe.mouseX.back(), 6.4f);

    // The thumb lifts; the swipe goes on, and the other way round.
    Up(0, thumb);
    // Back from +64 px to the start, which reads as -6.4.
    Move(1, finger + Vec2(0.f, 0.f));
    Frame();
    EXPECT_EQ(probe.move.back(), Vec2(0.f));
    EXPECT_FLOAT_EQ(probe.mouseX.back(), -6.4f);
    Down(0, thumb);
    Move(0, thumb + Vec2(-r, 0.f));
    Up(1, finger);
    Frame();
    EXPECT_NEAR(probe.move.back().x, -1.f, 1e-5f);
    EXPECT_FLOAT_EQ(probe.mouseX.back(), 0.f);
}

TEST_F(TouchControlsTest, UiGetsTheTapFirstAndKeepsIt) {
    FakeUi ui({100.f, 450.f}, {300.f, 550.f});  // a button over the joystick's zone
    Input::SetUiHandler(&ui);
    Down(0, {200.f, 500.f});
    Move(0, {400.f, 500.f});
    Up(0, {400.f, 500.f});
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"down 0", "move 0", "up 0"}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);

    // A touch the UI declines goes on to the controls, and the UI hears no more of it.
    ui.calls.clear();
    // The y of 650 lies past the rectangle's 550, so PointerDown returns false.
    Down(1, {200.f, 650.f});
    Move(1, {260.f, 650.f});
    EXPECT_EQ(stick.fingerId(), 1);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"down 1"}));
}

TEST_F(TouchControlsTest, MouseLeftDragWorksTheControlsLikeAFinger) {
    Input::FeedMouseButton(0, true, {900.f, 300.f});
    Input::FeedMouseMove({932.f, 300.f});
    Frame();
    EXPECT_EQ(swipe.fingerId(), Pointer::kMouseId);
    EXPECT_FLOAT_EQ(probe.mouseX.back(), 3.2f);
    Input::FeedMouseButton(0, false, {932.f, 300.f});
    Input::FeedMouseMove({1000.f, 300.f});  // moving with the button up is not a drag
    Frame();
    EXPECT_FALSE(swipe.held());
    EXPECT_FLOAT_EQ(probe.mouseX.back(), 0.f);
}

TEST_F(TouchControlsTest, RightButtonDragTurnsAnywhere) {
    // The cursor goes to its start in a frame of its own, so the measured frame holds just the 128
    // px of the drag. At x = 100 it is outside the swipe area's half, which shows that the right
    // button does not depend on that area.
    Input::FeedMouseMove({100.f, 100.f});
    Frame();
    Input::FeedMouseButton(1, true, {100.f, 100.f});
    Input::FeedMouseMove({228.f, 100.f});
    Frame();
    EXPECT_FLOAT_EQ(probe.mouseX.back(), 12.8f);
    EXPECT_FALSE(swipe.held());
}

class HitButtonTest : public InputFixture {
protected:
    HitButtonTest() {
        // The constructor body runs after the members declared below it are initialised, so hit
        // and hits already exist here.
        hit.onHit.Add([this] { hits.push_back(Time::frameCount()); });
    }
    HitButton& hit = Make<HitButton>("hit");
    SwipeArea& swipe = Make<SwipeArea>("swipe");
    std::vector<long> hits;
};

TEST_F(HitButtonTest, TapOnTheButtonHitsOnceAndIsNotASwipe) {
    const Vec2 c = hit.centerPixels();
    // At 0.9 of the radius the finger is still on the button. The hit comes with the press, on
    // frame 1; holding through frame 2 and lifting before frame 3 add no other.
    Down(0, c + Vec2(hit.radiusPixels() * 0.9f, 0.f));
    EXPECT_TRUE(hit.pressed());
    EXPECT_FALSE(swipe.held());
    Frame();
    Frame();
    Up(0, c);
    Frame();
    EXPECT_EQ(hits, (std::vector<long>{1}));
    EXPECT_FALSE(hit.pressed());

    Down(1, c + Vec2(0.f, -hit.radiusPixels() * 1.1f));  // just outside: the swipe's
    EXPECT_FALSE(hit.pressed());
    EXPECT_TRUE(swipe.held());
}

TEST_F(HitButtonTest, SpaceAndGamepadAHitToo) {
    Input::FeedKey(Key::Space, true);
    Frame();  // 1
    Frame();  // held: no repeat
    Input::FeedKey(Key::Space, false);
    Input::FeedKey(Key::GamepadA, true);
    Frame();  // 3
    Input::FeedKey(Key::GamepadA, false);
    // Down and up both arrive between two frames, so the finger is gone when the frame runs and
    // the press has to be remembered until then.
    Down(0, hit.centerPixels());
    Up(0, hit.centerPixels());  // a tap shorter than a frame still hits
    Frame();                    // 4
    EXPECT_EQ(hits, (std::vector<long>{1, 3, 4}));
}

TEST_F(HitButtonTest, HiddenButtonNeitherHitsNorTakesTheFinger) {
    // An inactive button ignores the key as well as a touch at its very centre.
    hit.gameObject().SetActive(false);
    Input::FeedKey(Key::Space, true);
    Down(0, hit.centerPixels());
    Frame();
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(swipe.held()) << "the finger falls through to the swipe area";
}

}  // namespace
