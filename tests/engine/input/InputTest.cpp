/*
 * Feeds keys, gamepad axes, touches and mouse buttons straight into Input and checks what a game
 * reads back. KeyProbe writes down the key state that Update and FixedUpdate see, so whole
 * sequences of frames can be compared as short strings. The order matters: events fed between
 * frames show up as edges in the frame that follows, which then clears them. Other tests step the
 * clock by known amounts to check axis ramps, dead zones and rates, and the last ones follow
 * pointers through their phases and a release of everything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

class InputTest : public InputFixture {};

// What Update and FixedUpdate saw of one key, frame by frame, as "held down up" flags.
struct KeyProbe : Component {
    Key key = Key::Space;
    std::vector<std::string> updates, fixed;
    // The result has three fixed places, so "HD-" is a key that went down and is still held, and
    // "-DU" one that was tapped and let go before the frame.
    std::string Read() const {
        return std::string(Input::GetKey(key) ? "H" : "-") + (Input::GetKeyDown(key) ? "D" : "-") +
               (Input::GetKeyUp(key) ? "U" : "-");
    }
    void Update() override { updates.push_back(Read()); }
    void FixedUpdate() override { fixed.push_back(Read()); }
};

// Feeds a key from its BeginFrame, as the window's event pump does.
struct Pump : System {
    // Must be set before the first frame, because calling an empty std::function throws.
    std::function<void(long)> feed;
    void BeginFrame() override { feed(Time::frameCount()); }
};

// Per frame: the key events that arrive before it ("d" down, "u" up, in order).
struct EdgeCase {
    const char* name;
    std::vector<std::string> events;
    // One expected reading for each entry of events. Update and FixedUpdate are held to the same
    // list.
    std::vector<std::string> seen;
};

class KeyEdges : public InputFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(KeyEdges, UpdateAndFixedUpdateSeeTheFramesEdges) {
    const EdgeCase& c = GetParam();
    auto& probe = Make<KeyProbe>();
    for (const std::string& events : c.events) {
        for (char e : events)
            Input::FeedKey(Key::Space, e == 'd');
        // The frame length has to match the fixed step. Otherwise FixedUpdate would record more or
        // fewer entries than Update, and the lists could not be equal.
        Frame(0.02f);  // one fixed step per frame
    }
    EXPECT_EQ(probe.updates, c.seen);
    EXPECT_EQ(probe.fixed, c.seen);
}

// In "ReleaseAndPressAgainBetweenFrames" the key is held when "ud" arrives, so one frame sees both
// edges and the key held, "HDU". The next frame gets no events and reads "H--".
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyEdges,
    ::testing::Values(
        EdgeCase{"PressHoldRelease", {"d", "", "", "u", ""}, {"HD-", "H--", "H--", "--U", "---"}},
        EdgeCase{"TapWithinOneFrame", {"du", ""}, {"-DU", "---"}},
        EdgeCase{"ReleaseAndPressAgainBetweenFrames", {"d", "ud", ""}, {"HD-", "HDU", "H--"}},
        EdgeCase{"RepeatedDownIsOneEdge", {"d", "d", "d"}, {"HD-", "H--", "H--"}},
        EdgeCase{"UpWithoutDownIsNothing", {"u", ""}, {"---", "---"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window may pump its events before or after InputSystem's BeginFrame; either way the
// frame that follows sees the edge once.
class PumpOrder : public ::testing::TestWithParam<bool> {};

TEST_P(PumpOrder, EdgesDoNotDependOnTheOrderOfBeginFrame) {
    Runtime rt{std::make_unique<ManualClock>()};
    auto pump = std::make_unique<Pump>();
    // The first frame is number 1, so the press in frame 2 and the release in frame 4 show as the
    // second and fourth readings.
    pump->feed = [](long frame) {
        if (frame == 2) Input::FeedKey(Key::Escape, true);
        if (frame == 4) Input::FeedKey(Key::Escape, false);
    };
    const bool pumpFirst = GetParam();
    // Systems are added in the order under test. Only one of the two ifs runs, so the pump is
    // moved just once.
    if (pumpFirst) rt.AddSystem(std::move(pump));
    rt.AddSystem(std::make_unique<InputSystem>());
    if (!pumpFirst) rt.AddSystem(std::move(pump));

    auto& probe = GameObject::Create("p").AddComponent<KeyProbe>();
    probe.key = Key::Escape;
    rt.StepFrames(5, 0.02f);
    EXPECT_EQ(probe.updates, (std::vector<std::string>{"---", "HD-", "H--", "--U", "---"}));
}

INSTANTIATE_TEST_SUITE_P(Both, PumpOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PumpFirst" : "InputFirst"; });

// No InputSystem is added here, yet one is present afterwards: reading the key from Update is
// enough to bring it in. Without its reset the down edge would still show in the second frame.
TEST(InputWithoutSystem, FirstEdgeQueryBringsTheFrameReset) {
    Runtime rt{std::make_unique<ManualClock>()};
    auto& probe = GameObject::Create("p").AddComponent<KeyProbe>();
    Input::FeedKey(Key::Space, true);
    rt.StepFrames(2, 0.02f);
    EXPECT_EQ(probe.updates, (std::vector<std::string>{"HD-", "H--"}));
    EXPECT_NE(rt.FindSystem<InputSystem>(), nullptr);
}

TEST_F(InputTest, KeyboardAxesRampWhileRawAxesJump) {
    const auto step = [&] {
        Frame(0.1f);
        return std::pair{Input::GetAxis("Horizontal"), Input::GetAxisRaw("Horizontal")};
    };
    Input::FeedKey(Key::D, true);
    // The smooth axis gains 3 per second, or 0.3 in each 0.1 s frame. The fourth step would reach
    // 1.2 and is cut to 1.
    const std::vector<float> ramp{0.3f, 0.6f, 0.9f, 1.f};
    for (float expected : ramp) {
        auto [smooth, raw] = step();
        EXPECT_NEAR(smooth, expected, 1e-4f);
        EXPECT_EQ(raw, 1.f);
    }
    // Reversing goes straight through zero, then ramps the other way.
    Input::FeedKey(Key::D, false);
    Input::FeedKey(Key::Left, true);
    // The smooth value drops from 1 to 0 at once and takes one step of 0.3 to the other side,
    // rather than ramping down from 1 to 0.7.
    EXPECT_NEAR(step().first, -0.3f, 1e-4f);
    // Both directions held cancel out.
    Input::FeedKey(Key::Right, true);
    auto [smooth, raw] = step();
    EXPECT_NEAR(smooth, 0.f, 1e-4f);
    EXPECT_EQ(raw, 0.f);
    Input::FeedKey(Key::Left, false);
    Input::FeedKey(Key::Right, false);
    Input::FeedKey(Key::W, true);
    // The returned pair is for the horizontal axis and is not needed. The call is made for its 0.1
    // s frame.
    step();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
}

TEST_F(InputTest, RampDoesNotCountTimeBeforeTheKeyWentDown) {
    Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    Frame(0.1f);  // nobody reads the axis for a while
    Frame(0.1f);
    Input::FeedKey(Key::Up, true);
    Frame(0.1f);
    // The axis was last read three frames ago. Counting from that read would give 0.9, while
    // counting from the press gives one step, 0.3.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-4f);
}

TEST_F(InputTest, GamepadSticksHaveADeadZoneAndTheStrongestSourceWins) {
    // Both values lie within the stick's dead zone of 0.2, so they read as exactly 0.
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 0.15f);
    Input::FeedGamepadAxis(GamepadAxis::LeftY, -0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 0.f);
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.f);

    // Keyboard pressing the other way is weaker than the full stick only once it ramps.
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 0.6f);
    Input::FeedKey(Key::S, true);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f) << "stick (0.6 - 0.2) / 0.8 > key 0.3";
    // The raw key counts in full at once, so its -1 beats the stick's 0.5, although the ramped key
    // lost to it in the same frame.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.f);

    // The right stick turns at a rate: "Mouse X" per frame grows with the frame's length.
    Input::FeedGamepadAxis(GamepadAxis::RightX, 1.f);
    Frame(0.02f);
    const float shortFrame = Input::GetAxis("Mouse X");
    Frame(0.04f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.f * shortFrame, 1e-5f);
    EXPECT_GT(shortFrame, 0.f);

    // Disconnecting must clear the stick, since no event will arrive to centre it. The right stick
    // was still held at full.
    Input::FeedGamepadConnected(false);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, NamedButtonsGatherTheirKeys) {
    Input::FeedKey(Key::GamepadStart, true);
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame();
    Input::FeedKey(Key::Escape, true);
    // A second key of the same button gives a new down edge even while the first is still held.
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame();
    Input::FeedKey(Key::Escape, false);
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButtonUp("Cancel")) << "start is still held";
    Frame();
    Input::FeedKey(Key::GamepadStart, false);
    // The up edge comes only when the last held key of the button is let go.
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
    EXPECT_FALSE(Input::GetButtonDown("Hit"));
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
}

TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Z"), 0.f);
    // The smooth and the raw read share one warning, so a game that asks every frame does not
    // flood the log.
    EXPECT_EQ(log.Count("Mouse Z"), 1);
}

TEST_F(InputTest, PointersCarryPhasesAndFrameDeltas) {
    Down(3, {10.f, 20.f});
    Move(3, {15.f, 20.f});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Began);
    // Down and move came before the same frame, so the phase stays Began while the movement is
    // still counted, 15 - 10 = 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5.f, 0.f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0.f));
    Move(3, {15.f, 30.f});
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Moved);
    Up(3, {15.f, 40.f});
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Ended);
    // The delta adds up all movement since the last frame, from y 20 over 30 to 40. The start
    // position stays where the finger landed.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0.f, 20.f));
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vec2(10.f, 20.f));
    // An ended pointer can be read until the next frame step, which removes it.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // The mouse is a pointer too, but not a touch.
    Input::FeedMouseButton(0, true, {5.f, 5.f});
    EXPECT_EQ(Input::touchCount(), 0);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, Pointer::kMouseId);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, FocusLossLetsGoOfEverything) {
    auto& stick = Make<Joystick>();
    auto& probe = Make<KeyProbe>();
    Input::FeedKey(Key::Space, true);
    // This finger lands in the joystick's zone, so the joystick holds it when everything is
    // released.
    Down(0, {200.f, 500.f});
    Move(0, {300.f, 500.f});
    Frame();
    ASSERT_TRUE(stick.held());
    Input::ReleaseAll();
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
    Frame();
    Frame();
    // The joystick lets go at once, but the key's release is reported as a normal up edge in the
    // next frame, and only once.
    EXPECT_EQ(probe.updates, (std::vector<std::string>{"HD-", "--U", "---"}));
    EXPECT_EQ(Input::touchCount(), 0);
    // The finger's later events are of a pointer we no longer know: ignored.
    Move(0, {400.f, 500.f});
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
