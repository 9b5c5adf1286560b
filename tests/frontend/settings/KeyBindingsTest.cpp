#include "frontend/settings/KeyBindings.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempStore.h"

using engine::Action;
using engine::Input;
using engine::Key;

namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { rt.AddSystem(std::make_unique<engine::InputSystem>()); }
    void TearDown() override {
        Input::ResetBindings();
        Input::Reset();
    }
    float VerticalWith(Key key) {
        Input::FeedKey(key, true);
        rt.StepFrame(1.f / 60.f);
        const float v = Input::GetAxisRaw("Vertical");
        Input::FeedKey(key, false);
        rt.StepFrame(1.f / 60.f);
        return v;
    }

    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// A chosen key moves the fighter instead of the old one, is kept by name in the save and is
// in force again at the next start; a key taken from another action hands that action the
// old key, so no key does two things.
TEST_F(KeyBindingsTest, AChosenKeyMovesTheFighterAndIsKept) {
    EXPECT_EQ(VerticalWith(Key::W), 1.f);
    ASSERT_TRUE(KeyBindings::Choose(Action::MoveUp, Key::I));
    EXPECT_EQ(VerticalWith(Key::I), 1.f);
    EXPECT_EQ(VerticalWith(Key::W), 0.f);
    EXPECT_EQ(VerticalWith(Key::Up), 1.f);  // the arrows stay
    EXPECT_EQ(temp.store().GetString("KeyMoveUp"), "I");

    ASSERT_TRUE(KeyBindings::Choose(Action::MoveDown, Key::I));
    EXPECT_EQ(Input::BoundKey(Action::MoveDown), Key::I);
    EXPECT_EQ(Input::BoundKey(Action::MoveUp), Key::S);
    EXPECT_EQ(temp.store().GetString("KeyMoveUp"), "S");

    Input::ResetBindings();  // as a new start has them
    KeyBindings::Load();
    EXPECT_EQ(Input::BoundKey(Action::MoveDown), Key::I);
    EXPECT_EQ(Input::BoundKey(Action::MoveUp), Key::S);
    KeyBindings::Reset();
    EXPECT_EQ(Input::BoundKey(Action::MoveDown), Key::S);
    EXPECT_FALSE(temp.store().HasKey("KeyMoveDown"));
}

// Keys that cannot carry an action are refused, and a damaged saved name leaves the default.
TEST_F(KeyBindingsTest, RefusedKeysAndDamagedNamesLeaveTheDefault) {
    for (Key key : {Key::Escape, Key::F11, Key::GamepadA, Key::None})
        EXPECT_FALSE(KeyBindings::Choose(Action::Hit, key)) << int(key);
    EXPECT_EQ(Input::BoundKey(Action::Hit), Key::Space);
    engine::LogCapture log;
    temp.store().SetString("KeyHit", "NO SUCH KEY");
    temp.store().SetString("KeyMoveLeft", "ESCAPE");
    KeyBindings::Load();
    EXPECT_EQ(Input::BoundKey(Action::Hit), Key::Space);
    EXPECT_EQ(Input::BoundKey(Action::MoveLeft), Key::A);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "KeyHit"));
    for (int k = 1; k < int(Key::GamepadA); ++k)
        EXPECT_EQ(Input::KeyNamed(Input::KeyName(Key(k))), Key(k)) << "key " << k;
}

// HIDE is on E and the pad's X until the player moves it, and is kept like the others.
TEST_F(KeyBindingsTest, HideIsOnEAndThePadsXUntilMoved) {
    const auto hides = [&](Key key) {
        Input::FeedKey(key, true);  // read in the frame it went down in
        const bool down = Input::GetButtonDown("Hide");
        rt.StepFrame(1.f / 60.f);
        Input::FeedKey(key, false);
        rt.StepFrame(1.f / 60.f);
        return down;
    };
    EXPECT_TRUE(hides(Key::E));
    EXPECT_TRUE(hides(Key::GamepadX));
    EXPECT_FALSE(hides(Key::Space));
    ASSERT_TRUE(KeyBindings::Choose(Action::Hide, Key::Q));
    EXPECT_TRUE(hides(Key::Q));
    EXPECT_FALSE(hides(Key::E));
    EXPECT_TRUE(hides(Key::GamepadX));
    EXPECT_EQ(temp.store().GetString("KeyHide"), "Q");
}

}  // namespace
