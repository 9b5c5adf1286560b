/*
 * Checks the joystick and the hit button together with a real canvas: who gets a tap where a UI
 * button overlaps the joystick's zone, and whether the controls' pictures follow the input.
 * Touches and picture rectangles are compared in window pixels. The pictures are read after a
 * stepped frame, while taps and clicks show their effect as soon as the event is fed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/HitButton.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using engine::testing::InputFixture;

namespace {

// The touch controls on a real canvas, with a real button over the joystick's corner.
class TouchControlsUiTest : public InputFixture {
protected:
    TouchControlsUiTest() {
        UiSystem::SetScreenSize({1280.f, 720.f});
        canvas.AddComponent<Canvas>();
        RectTransform& b = RectTransform::Create("pause", &canvas.transform());
        // Canvas units shrink to 2/3 on this screen, counted from the bottom left corner: x runs
        // from 100 * 2/3 = 67 to 300 * 2/3 = 200, and y from 720 - 220 * 2/3 = 573 to 720 - 100 *
        // 2/3 = 653.
        b.Place({0.f, 0.f}, {100.f, 100.f}, {200.f, 120.f});  // 67..200 x 573..653 px
        b.gameObject().AddComponent<Image>(Vec4{1.f}, Image::Shape::RoundedRect);
        b.gameObject().AddComponent<Button>().onClick.Add([this] { ++clicks; });
        stick = &Joystick::Create(canvas.transform());
        hit = &HitButton::Create(canvas.transform());
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that run
    // next.
    ~TouchControlsUiTest() override { UiSystem::SetScreenSize({1920.f, 1080.f}); }

    static Vec2 WindowCentre(const RectTransform& r) { return r.windowRect().center(); }

    GameObject& canvas = GameObject::Create("canvas");
    Joystick* stick = nullptr;
    HitButton* hit = nullptr;
    int clicks = 0;
};

TEST_F(TouchControlsUiTest, ButtonOverTheJoystickTakesItsTap) {
    const Vec2 onButton{133.f, 613.f};
    Down(0, onButton);
    // At x = 73 the finger is still on the button, whose left edge is at 67, and it lifts at the
    // centre, so the tap counts as a click.
    Move(0, onButton + Vec2(-60.f, 0.f));
    EXPECT_FALSE(stick->held());
    Up(0, onButton);
    EXPECT_EQ(clicks, 1);

    Down(1, {400.f, 500.f});  // in the zone, off the button
    EXPECT_TRUE(stick->held());
    Up(1, {400.f, 500.f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchControlsUiTest, PicturesFollowTheThumbAndNeverTakeTaps) {
    const float r = stick->radiusPixels();
    const Vec2 rest = stick->basePosition();
    EXPECT_NEAR(glm::distance(WindowCentre(*stick->baseVisual), rest), 0.f, 0.5f);

    // The base sits at the rest spot: a tap there goes through the picture to the joystick->
    EXPECT_EQ(UiSystem::Raycast(rest), nullptr);
    // Away from the rest spot but inside the zone, so the base has to move under the thumb.
    const Vec2 thumb{420.f, 450.f};
    Down(0, thumb);
    // Three radii out, the knob stops one radius from the base, on its rim.
    Move(0, thumb + Vec2(3.f * r, 0.f));
    Frame();
    EXPECT_NEAR(glm::distance(WindowCentre(*stick->baseVisual), thumb), 0.f, 0.5f);
    EXPECT_NEAR(stick->baseVisual->windowRect().width, 2.f * r, 0.5f);
    EXPECT_NEAR(glm::distance(WindowCentre(*stick->knobVisual), thumb + Vec2(r, 0.f)), 0.f, 0.5f);
    // Taken while the thumb is down; the resting picture has to be fainter than this.
    const float heldAlpha = stick->baseVisual->GetComponent<Image>()->color.a;

    Up(0, thumb);
    Frame();
    EXPECT_NEAR(glm::distance(WindowCentre(*stick->knobVisual), rest), 0.f, 0.5f);
    EXPECT_LT(stick->baseVisual->GetComponent<Image>()->color.a, heldAlpha);
}

TEST_F(TouchControlsUiTest, HitButtonPictureShowsThePressOnFingerDown) {
    const Vec2 c = hit->centerPixels();
    EXPECT_NEAR(glm::distance(WindowCentre(*hit->visual), c), 0.f, 0.5f);
    EXPECT_EQ(UiSystem::Raycast(c), nullptr);
    Down(0, c);
    Frame();
    // The pressed picture is narrower by more than a pixel, so rounding alone cannot pass the
    // check.
    EXPECT_LT(hit->visual->windowRect().width, 2.f * hit->radiusPixels() - 1.f);
    Up(0, c);
    Frame();
    EXPECT_NEAR(hit->visual->windowRect().width, 2.f * hit->radiusPixels(), 0.5f);
}

TEST_F(TouchControlsUiTest, HidingTheControlsHidesTheirPictures) {
    stick->gameObject().SetActive(false);
    EXPECT_FALSE(stick->baseVisual->gameObject().activeInHierarchy());
    // The same spot holds the joystick in the button test above, so the refusal here comes from
    // hiding it.
    Down(0, {400.f, 500.f});
    EXPECT_FALSE(stick->held());
}

}  // namespace
