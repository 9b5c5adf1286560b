#include "engine/ui/UiNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Key;

namespace {

// A screen of buttons as a menu lays them out:
//        top
//   left mid right
//        bottom
class UiNavigatorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        rt.AddSystem(std::make_unique<engine::InputSystem>());
        engine::UiSystem::Install(rt);
        canvas = &MakeCanvas();
        top = &MakeButton(T(*canvas), "top", {0.f, 300.f});
        left = &MakeButton(T(*canvas), "left", {-500.f, 0.f});
        mid = &MakeButton(T(*canvas), "mid", {0.f, 0.f}, {400.f, 160.f});
        right = &MakeButton(T(*canvas), "right", {500.f, 40.f});
        bottom = &MakeButton(T(*canvas), "bottom", {60.f, -300.f});
        Step();
    }
    void TearDown() override {
        nav().Reset();
        engine::Input::Reset();
        UiFixture::TearDown();
    }
    engine::UiNavigator& nav() { return *engine::UiSystem::navigator(); }
    void Step() { rt.StepFrame(1.f / 60.f); }
    // A key tapped within one frame, as a quick press comes.
    void Tap(Key key) {
        engine::Input::FeedKey(key, true);
        engine::Input::FeedKey(key, false);
        Step();
    }
    std::string Focused() {
        engine::Selectable* s = nav().focused();
        return s ? s->gameObject().name : "none";
    }

    engine::Canvas* canvas = nullptr;
    engine::Button *top = nullptr, *left = nullptr, *mid = nullptr, *right = nullptr,
                   *bottom = nullptr;
};

// The first key shows the focus on the largest control; arrows then go to the nearest control
// that way, preferring one in line over a nearer one off to the side; nothing that way, no move.
TEST_F(UiNavigatorTest, ArrowsMoveToTheNearestControlThatWay) {
    EXPECT_FALSE(nav().visible());
    Tap(Key::Down);
    EXPECT_TRUE(nav().visible());
    EXPECT_EQ(Focused(), "mid");
    struct Case {
        Key key;
        const char* to;
    };
    const std::vector<Case> walk = {
        {Key::Up, "top"},
        {Key::Up, "top"},
        {Key::Down, "mid"},
        {Key::Down, "bottom"},
        {Key::Up, "mid"},
        {Key::Right, "right"},
        {Key::Left, "mid"},
        {Key::Left, "left"},
        {Key::Left, "left"},
        {Key::GamepadDpadRight, "mid"},
        {Key::GamepadDpadUp, "top"},
    };
    for (const Case& c : walk) {
        Tap(c.key);
        EXPECT_EQ(Focused(), c.to) << "after key " << int(c.key);
    }
    EXPECT_TRUE(clicks.empty());
}

// A row of a settings card: its minus, its plus far along the row, and the next row's wide
// button just below and much nearer. Right goes along the row, to the plus; Down goes to the
// button below.
TEST_F(UiNavigatorTest, ArrowsGoAlongTheRowBeforeANearerControlOffIt) {
    for (engine::Button* b : {top, left, mid, right, bottom})
        b->gameObject().SetActive(false);
    engine::Button& minus = MakeButton(T(*canvas), "minus", {-400.f, 0.f}, {96.f, 96.f});
    MakeButton(T(*canvas), "plus", {400.f, 0.f}, {96.f, 96.f});
    MakeButton(T(*canvas), "below", {-200.f, -146.f}, {400.f, 100.f});
    Step();
    std::vector<engine::Selectable*> all;
    for (engine::Button* b : rt.FindObjectsOfType<engine::Button>())
        if (b->gameObject().activeInHierarchy()) all.push_back(b);
    using D = engine::UiNavigator::Direction;
    const engine::Selectable* along = engine::UiNavigator::Nearest(minus, D::Right, all);
    ASSERT_NE(along, nullptr);
    EXPECT_EQ(along->gameObject().name, "plus");
    const engine::Selectable* down = engine::UiNavigator::Nearest(minus, D::Down, all);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->gameObject().name, "below");
}

// Tab walks the reading order (rows from the top, a row as tall as a small button, then left
// to right) round the screen; Shift+Tab walks it back.
TEST_F(UiNavigatorTest, TabGoesInReadingOrderAndWraps) {
    Tap(Key::Tab);  // shows the focus
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(Focused());
        Tap(Key::Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"mid", "bottom", "top", "right", "left", "mid"}));
    engine::Input::FeedKey(Key::LeftShift, true);
    Tap(Key::Tab);
    engine::Input::FeedKey(Key::LeftShift, false);
    EXPECT_EQ(Focused(), "mid");  // back from "bottom", where the last Tab went
}

// Enter, Space and A press the focused button once each; the first key of all only shows it.
TEST_F(UiNavigatorTest, EnterSpaceAndAPressTheFocusedButton) {
    Tap(Key::Return);
    EXPECT_TRUE(clicks.empty());
    for (Key key : {Key::Return, Key::Space, Key::GamepadA})
        Tap(key);
    EXPECT_EQ(clicks, "mid;mid;mid;");
    // A button that cannot be used now is not pressed, and focus leaves it.
    mid->SetInteractable(false);
    Tap(Key::Return);
    EXPECT_EQ(clicks, "mid;mid;mid;");
    EXPECT_NE(Focused(), "mid");
}

// A panel over the screen keeps the focus inside it; when it closes, focus goes back to where
// it came from.
TEST_F(UiNavigatorTest, APanelOnTopHoldsTheFocusAndGivesItBack) {
    Tap(Key::Down);
    Tap(Key::Right);
    ASSERT_EQ(Focused(), "right");
    engine::Image& dim = MakePanel(T(*canvas), "dim", {0.f, 0.f}, {1920.f, 1080.f});
    engine::Button& ok = MakeButton(T(dim), "ok", {0.f, -100.f}, {300.f, 110.f});
    engine::Button& cancel = MakeButton(T(dim), "cancel", {0.f, 100.f});
    Step();
    EXPECT_EQ(Focused(), "ok");  // the one under it is out of reach: the panel's largest
    for (Key key : {Key::Left, Key::Right, Key::Down})
        Tap(key);
    EXPECT_EQ(Focused(), "ok");
    Tap(Key::Up);
    EXPECT_EQ(Focused(), "cancel");
    (void)ok;
    (void)cancel;
    dim.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Focused(), "right");
}

// Escape or B presses a close button marked for it; shoulders and Page keys the page buttons.
TEST_F(UiNavigatorTest, BackAndPageButtonsAnswerTheirKeys) {
    engine::Button& close = MakeButton(T(*canvas), "close", {800.f, 450.f});
    close.navRole = engine::Selectable::NavRole::Back;
    engine::Button& previous = MakeButton(T(*canvas), "previous", {-800.f, -450.f});
    previous.navRole = engine::Selectable::NavRole::PagePrevious;
    engine::Button& next = MakeButton(T(*canvas), "next", {800.f, -450.f});
    next.navRole = engine::Selectable::NavRole::PageNext;
    Step();
    for (Key key : {Key::Escape, Key::GamepadB, Key::GamepadLeftShoulder, Key::PageUp,
                    Key::GamepadRightShoulder, Key::PageDown})
        Tap(key);
    EXPECT_EQ(clicks, "close;close;previous;previous;next;next;");
    // Covered, they are not the screen's: the keys leave them alone.
    MakePanel(T(*canvas), "dim", {0.f, 0.f}, {1920.f, 1080.f});
    Step();
    Tap(Key::Escape);
    Tap(Key::PageDown);
    EXPECT_EQ(clicks, "close;close;previous;previous;next;next;");
}

// Held, a direction repeats after a beat; the mouse hides the focus.
TEST_F(UiNavigatorTest, AHeldKeyRepeatsAndTheMouseHidesTheFocus) {
    Tap(Key::Left);
    ASSERT_EQ(Focused(), "mid");
    engine::Input::FeedKey(Key::Down, true);
    Step();
    EXPECT_EQ(Focused(), "bottom");
    engine::Input::FeedKey(Key::Up, true);
    engine::Input::FeedKey(Key::Down, false);
    Step();
    EXPECT_EQ(Focused(), "mid");
    for (int i = 0; i < 20; ++i)
        Step();  // a third of a second: no repeat yet
    EXPECT_EQ(Focused(), "mid");
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Focused(), "top");
    engine::Input::FeedKey(Key::Up, false);
    engine::Input::FeedMouseMove({10.f, 10.f});
    Step();
    engine::Input::FeedMouseMove({30.f, 10.f});
    Step();
    EXPECT_FALSE(nav().visible());
}

// Controls marked as play's own are never focused: the arrows stay the game's.
TEST_F(UiNavigatorTest, ControlsThatPlayAreLeftOut) {
    for (engine::Button* b : {top, left, mid, right, bottom})
        b->navigable = false;
    Step();
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(nav().visible());
    EXPECT_TRUE(clicks.empty());
}

// A text field with the keyboard holds the focus; moving off it ends the edit.
TEST_F(UiNavigatorTest, ATextFieldTakesTheFocusAndMovingOffEndsTheEdit) {
    engine::Image& box = MakePanel(T(*canvas), "field", {0.f, -450.f}, {600.f, 100.f});
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    Step();
    field.ActivateInputField();
    Step();
    EXPECT_EQ(Focused(), "field");
    Tap(Key::Up);  // shows the focus on the field
    Tap(Key::Up);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Focused(), "bottom");
    Tap(Key::Down);
    Tap(Key::Return);
    EXPECT_TRUE(field.isFocused());
}

}  // namespace
