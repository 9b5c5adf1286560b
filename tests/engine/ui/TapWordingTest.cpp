/*
 * Checks that a prompt's tap placeholders are rewritten for the input device used last. Each case
 * feeds one event into the static Input state, steps a frame, then reads the Text that shares its
 * object with the TapWording. That state outlives a test, so the tear-down puts the device back to
 * touch.
 */
#include "engine/ui/TapWording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Input;
using engine::InputDevice;

class TapWordingTest : public UiFixture {
protected:
    void TearDown() override {
        Input::SetLastDevice(InputDevice::Touch);
        Input::Reset();
        UiFixture::TearDown();
    }
};

// A prompt says what the player's hand is on: the last press, click, touch or stick lean.
TEST_F(TapWordingTest, PromptsFollowTheDeviceInUse) {
    rt.AddSystem(std::make_unique<engine::InputSystem>());
    auto& text = MakeCanvas().gameObject().AddComponent<engine::Text>("", 40);
    // The three spellings show that letter case carries over: after a mouse press they read Click,
    // click and CLICK.
    text.gameObject().AddComponent<engine::TapWording>().pattern = "{Tap} PLAY, {tap} on, {TAP}";
    struct Case {
        const char* name;
        void (*use)();
        const char* reads;
    };
    const std::vector<Case> cases = {
        {"a finger",
         [] {
             Input::FeedTouch(3, engine::PointerPhase::Began, {10.f, 10.f});
         },
         "Tap PLAY, tap on, TAP"},
        {"the mouse",
         [] {
             Input::FeedMouseButton(0, true, {10.f, 10.f});
         },
         "Click PLAY, click on, CLICK"},
        {"a key", [] { Input::FeedKey(engine::Key::Down, true); }, "Press PLAY, press on, PRESS"},
        {"a stick", [] { Input::FeedGamepadAxis(engine::GamepadAxis::LeftX, 0.9f); },
         "Press PLAY, press on, PRESS"},
    };
    for (const Case& c : cases) {
        // Drops what the case before fed, such as the Down key that is pressed but not released.
        Input::Reset();
        c.use();
        rt.StepFrame(1.f / 60.f);
        EXPECT_EQ(text.text, c.reads) << c.name;
    }
}

}  // namespace
