/*
 * Checks which control a tap reaches and how presses turn into clicks, by sending pointer events
 * to UiSystem at window positions. The parameterised half builds one fixed scene, lets each case
 * alter it, then taps and compares two results: whether the UI took the tap and which button
 * clicked. The other half drives PointerDown, PointerMove and PointerUp step by step to follow a
 * press through sliding off, cancelling and several fingers. Both read the fixture's clicks
 * string, which gathers the names of clicked buttons, each followed by a semicolon, in click
 * order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Two canvases; "back" buttons on the lower one, a "front" button overlapping them on the
// upper one, and a group holding "grouped" on top of "under". Each case changes the scene and
// says which button a tap at the overlap should click, and whether the UI takes the tap.
struct Scene {
    Canvas* lower;
    Canvas* upper;
    Button* under;
    Button* grouped;
    CanvasGroup* group;
    Button* front;
};

struct HitCase {
    // Also becomes the GoogleTest case name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // Runs on the finished scene, before the tap.
    std::function<void(Scene&)> change;
    Vec2 tapAt;  // reference pixels from the centre
    // Expected content of clicks, such as "under;", or empty when no button may fire.
    const char* clicked;
    // Separate from clicked because a tap can be swallowed: true with an empty clicked means
    // something covered the spot but did not fire.
    bool taken;
};

class HitTest : public UiFixture, public ::testing::WithParamInterface<HitCase> {
protected:
    // Creation order sets the stacking: groupRoot comes after "under", so "grouped" lies above it
    // at the same spot. "front" starts 300 to the right, and cases that need it over the others
    // move it to the centre first.
    Scene Build() {
        Scene s;
        s.lower = &MakeCanvas(0, "lower");
        s.upper = &MakeCanvas(5, "upper");
        s.under = &MakeButton(T(*s.lower), "under", {0.f, 0.f});
        auto& groupRoot = RectTransform::Create("groupRoot", T(*s.lower));
        // Filling the canvas gives the group the same centre as its parent, so the two buttons at
        // {0, 0} coincide.
        groupRoot.Stretch();
        s.group = &groupRoot.gameObject().AddComponent<CanvasGroup>();
        s.grouped = &MakeButton(&groupRoot.transform(), "grouped", {0.f, 0.f});
        s.front = &MakeButton(T(*s.upper), "front", {300.f, 0.f});
        return s;
    }
};

TEST_P(HitTest, TapGoesToTheTopmostLiveControl) {
    const HitCase& c = GetParam();
    Scene s = Build();
    c.change(s);
    EXPECT_EQ(Tap(W(c.tapAt)), c.taken);
    EXPECT_EQ(clicks, c.clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](Scene&) {}, {0, 0}, "grouped;", true},
        HitCase{"EmptySpaceTakesNothing", [](Scene&) {}, {-700, 400}, "", false},
        HitCase{"HiddenParentPassesTheTapOn",
                [](Scene& s) { s.group->gameObject().SetActive(false); },
                {0, 0},
                "under;",
                true},
        HitCase{"HiddenControlItself",
                [](Scene& s) { s.grouped->gameObject().SetActive(false); },
                {0, 0},
                "under;",
                true},
        HitCase{"GroupNotBlockingLetsTapsThrough",
                [](Scene& s) { s.group->blocksRaycasts = false; },
                {0, 0},
                "under;",
                true},
        // A locked group still covers what is beneath: the tap is swallowed.
        HitCase{"GroupNotInteractableSwallowsTheTap",
                [](Scene& s) { s.group->interactable = false; },
                {0, 0},
                "",
                true},
        HitCase{"DisabledGroupComponentHasNoEffect",
                [](Scene& s) {
                    // Locked first, then the component is switched off: without the second step
                    // the tap would be swallowed, so a click proves that the disabled group is
                    // ignored.
                    s.group->interactable = false;
                    s.group->SetEnabled(false);
                },
                {0, 0},
                "grouped;",
                true},
        HitCase{"NonInteractableButtonSwallowsTheTap",
                [](Scene& s) { s.grouped->SetInteractable(false); },
                {0, 0},
                "",
                true},
        HitCase{"DisabledButtonComponentIsNoControl",
                [](Scene& s) { s.grouped->SetEnabled(false); },
                {0, 0},
                "",
                true},
        HitCase{"GraphicNotARaycastTargetIsSeenThrough",
                [](Scene& s) { s.grouped->GetComponent<Image>()->raycastTarget = false; },
                {0, 0},
                "under;",
                true},
        HitCase{"HigherCanvasIsOnTopOfLaterSiblings",
                [](Scene& s) { s.front->GetComponent<RectTransform>()->anchoredPosition = {}; },
                {0, 0},
                "front;",
                true},
        HitCase{"LowerSortOrderGoesUnderneath",
                [](Scene& s) {
                    // Brings "front" under the tap. Left at 300 it would be missed anyway, and the
                    // case would pass without testing the sort order.
                    s.front->GetComponent<RectTransform>()->anchoredPosition = {};
                    s.upper->sortingOrder = -1;
                },
                {0, 0},
                "grouped;",
                true},
        HitCase{"DisabledCanvasTakesNothing",
                [](Scene& s) {
                    // Moved under the tap for the same reason: only then does the disabled canvas
                    // make the difference.
                    s.front->GetComponent<RectTransform>()->anchoredPosition = {};
                    s.upper->SetEnabled(false);
                },
                {0, 0},
                "grouped;",
                true},
        HitCase{"PanelBackgroundBlocksButtonsBehind",
                [](Scene& s) {
                    // Added last to the lower canvas, so it lies above both buttons there.
                    auto& panel = RectTransform::Create("modal", &s.lower->transform());
                    panel.Stretch();
                    // Alpha 0 on purpose: an invisible image still blocks what is behind it,
                    // unlike a group that does not block raycasts.
                    panel.gameObject().AddComponent<Image>(Vec4{0.f, 0.f, 0.f, 0.f});
                },
                {0, 0},
                "",
                true},
        HitCase{"LabelOnAButtonDoesNotStealTheTap",
                [](Scene& s) {
                    // A child covering the whole button, so the tap meets the label's area first
                    // and must still click the button.
                    auto& label = RectTransform::Create("label", &s.grouped->transform());
                    label.Stretch();
                    label.gameObject().AddComponent<Text>("Play");
                },
                {0, 0},
                "grouped;",
                true},
        HitCase{"IconChildOfAButtonClicksTheButton",
                [](Scene& s) {
                    auto& icon = RectTransform::Create("icon", &s.grouped->transform());
                    // 60 x 60 in the middle of the button, right under the tap. The icon has no
                    // Button of its own, so the click has to go to its parent.
                    icon.Place({0.5f, 0.5f}, {}, {60.f, 60.f});
                    icon.gameObject().AddComponent<Image>(Vec4{1.f}, Image::Shape::Star);
                },
                {0, 0},
                "grouped;",
                true}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

class PressTest : public UiFixture {};

TEST_F(PressTest, PressedLookOnDownAndClickOnlyWhenReleasedInside) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton(T(canvas), "b", {0.f, 0.f});
    int any = 0;
    // onAnyClick is shared by all buttons, and the handler holds a reference to the local counter,
    // so it must be removed before the test ends.
    const auto id = Button::onAnyClick.Add([&] { ++any; });

    // The first argument identifies the pointer; moves and the release must repeat it to belong to
    // the same press.
    ASSERT_TRUE(UiSystem::PointerDown(3, W({0, 0})));
    EXPECT_TRUE(b.showsPressed());
    EXPECT_EQ(b.CurrentTint(), b.colors.pressedColor);
    EXPECT_EQ(clicks, "");  // nothing until the finger lifts

    // The look follows the pointer's position, while the click is decided at the release.
    UiSystem::PointerMove(3, W({500, 0}));  // slid off: no pressed look
    EXPECT_FALSE(b.showsPressed());
    UiSystem::PointerUp(3, W({500, 0}));
    EXPECT_EQ(clicks, "");
    EXPECT_FALSE(b.isPressed());

    ASSERT_TRUE(UiSystem::PointerDown(-1, W({0, 0})));  // the mouse
    UiSystem::PointerMove(-1, W({500, 0}));
    // Coming back inside before the release restores the press, so this one does click.
    UiSystem::PointerMove(-1, W({10, 10}));  // and back
    EXPECT_TRUE(b.showsPressed());
    UiSystem::PointerUp(-1, W({10, 10}));
    EXPECT_EQ(clicks, "b;");
    // One call after two gestures: the release outside did not reach the shared event either.
    EXPECT_EQ(any, 1);
    Button::onAnyClick.Remove(id);
}

TEST_F(PressTest, HidingOrLockingAPressedButtonCancelsThePress) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton(T(canvas), "b", {0.f, 0.f});
    UiSystem::PointerDown(0, W({0, 0}));
    // Hidden and shown again before the release, so the button is active and under the finger when
    // it lifts. Only a cancelled press explains the missing click.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    UiSystem::PointerUp(0, W({0, 0}));
    EXPECT_EQ(clicks, "");

    UiSystem::PointerDown(0, W({0, 0}));
    b.SetInteractable(false);
    UiSystem::PointerUp(0, W({0, 0}));
    EXPECT_EQ(clicks, "");
    // The disabled tint also shows that no pressed look is left behind.
    EXPECT_EQ(b.CurrentTint(), b.colors.disabledColor);
}

TEST_F(PressTest, TwoFingersPressTwoButtonsIndependently) {
    Canvas& canvas = MakeCanvas();
    Button& left = MakeButton(T(canvas), "left", {-400.f, 0.f});
    Button& right = MakeButton(T(canvas), "right", {400.f, 0.f});
    UiSystem::PointerDown(1, W({-400, 0}));
    UiSystem::PointerDown(2, W({400, 0}));
    EXPECT_TRUE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    // Released in the opposite order to the presses, so each click must follow its own pointer and
    // not the latest or the oldest press.
    UiSystem::PointerUp(2, W({400, 0}));
    EXPECT_EQ(clicks, "right;");
    UiSystem::PointerUp(1, W({-400, 0}));
    EXPECT_EQ(clicks, "right;left;");
}

TEST_F(PressTest, BotClickGoesThroughTheRealHitTest) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton(T(canvas), "b", {0.f, 0.f});
    EXPECT_TRUE(UiSystem::Click(b));
    EXPECT_EQ(clicks, "b;");

    Canvas& cover = MakeCanvas(1, "cover");
    // Larger than the 1920 x 1080 reference canvas, and on a higher canvas, so it hides the button
    // completely. It has no Button, so it only blocks.
    Image& veil = MakePanel(T(cover), "veil", {0.f, 0.f}, {2000.f, 2000.f});
    EXPECT_FALSE(UiSystem::Click(b));  // covered
    // The veil has to go first; otherwise the next refusal could still come from it and not from
    // the zero scale.
    veil.gameObject().SetActive(false);
    b.transform().SetLocalScale({0.f, 0.f, 1.f});
    EXPECT_FALSE(UiSystem::Click(b));  // scaled to nothing
    b.transform().SetLocalScale({1.f, 1.f, 1.f});
    EXPECT_TRUE(UiSystem::Click(b));
    // Four attempts but two names: the refused ones left no click.
    EXPECT_EQ(clicks, "b;b;");
}

TEST_F(PressTest, SmallButtonsStillTakeAFingerSizedTap) {
    Canvas& canvas = MakeCanvas();
    // The button itself reaches 20 px from its centre, but the 90 px square reaches 45, so {40,
    // 40} counts and {50, 0} does not.
    MakeButton(T(canvas), "close", {0.f, 0.f}, {40.f, 40.f});
    EXPECT_TRUE(Tap(W({40, 40})));  // inside the 90 px square around it
    EXPECT_FALSE(Tap(W({50, 0})));  // outside it
    // Spans x from 30 to 130, so at 40 it overlaps the first button's margin but not its visible
    // part.
    MakeButton(T(canvas), "later", {80.f, 0.f}, {100.f, 100.f});
    EXPECT_TRUE(Tap(W({40, 0})));  // the later sibling covers the close button's margin
    EXPECT_EQ(clicks, "close;later;");
}

TEST_F(PressTest, RotatedButtonIsHitOnItsTurnedShape) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton(T(canvas), "b", {0.f, 0.f}, {400.f, 100.f});
    // Turned by 90 degrees, the 400 x 100 button covers x from -50 to 50 and y from -200 to 200.
    // The point {180, 0} was inside before the turn and {0, 180} is inside only after it.
    b.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    EXPECT_FALSE(Tap(W({180, 0})));
    EXPECT_TRUE(Tap(W({0, 180})));
    EXPECT_EQ(clicks, "b;");
}

}  // namespace
