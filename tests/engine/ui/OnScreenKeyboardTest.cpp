#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A name field in a panel and the keyboard along the canvas's bottom, as the profile box has.
class OnScreenKeyboardTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Input::Reset();
        Canvas& canvas = MakeCanvas();
        panel = MakePanel(T(canvas), "panel", {0, 0}, {800, 300})
                    .gameObject()
                    .GetComponent<RectTransform>();
        Image& box = MakePanel(&panel->transform(), "name", {0, 0}, {600, 100});
        auto& label = RectTransform::Create("label", &box.transform());
        label.Stretch(10.f);
        field = &box.gameObject().AddComponent<InputField>();
        field->textComponent = label.gameObject().AddComponent<Text>();
        field->onSubmit.Add([this](const std::string& s) { submitted.push_back(s); });
        auto& strip = RectTransform::Create("keyboard", T(canvas));
        strip.SetAnchors({0.f, 0.f}, {1.f, 0.f});
        strip.pivot = {0.5f, 0.f};
        strip.sizeDelta = {0.f, 0.f};
        keyboard = &strip.gameObject().AddComponent<OnScreenKeyboard>();
        keyboard->field = *field;
        keyboard->lift = *panel;
        keyboard->liftBy = 200.f;
        keyboard->Build(90.f, 40);
    }
    void TearDown() override {
        Input::Reset();
        UiFixture::TearDown();
    }
    void Step() {
        rt.StepFrame(1.f / 60.f);
        Input::EndFrame();
    }
    // The window pixel at the middle of a key.
    Vec2 KeyAt(int row, int column) const {
        const auto& key = keyboard->rows()[size_t(row)][size_t(column)];
        const auto* rt = key.button->gameObject().GetComponent<RectTransform>();
        const Rect r = rt->rect();
        const glm::vec3 c = rt->localToCanvas() * glm::vec3(r.center(), 1.f);
        return {c.x, 1080.f - c.y};
    }
    void TapKey(int row, int column) { Tap(KeyAt(row, column)); }
    void Press(Key key) {
        Input::FeedKey(key, true);
        Step();
        Input::FeedKey(key, false);
        Step();
    }

    RectTransform* panel = nullptr;
    InputField* field = nullptr;
    OnScreenKeyboard* keyboard = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(OnScreenKeyboardTest, AMouseUserTypesOnRealKeys) {
    field->ActivateInputField();
    Step();
    EXPECT_FALSE(keyboard->shown());
}

// Taps on its keys type a name: a capital first, then small letters, SHIFT for one capital,
// SPACE, DEL; DONE ends the edit as Return does and puts the keyboard and the panel back.
TEST_F(OnScreenKeyboardTest, TapsOnItsKeysTypeAName) {
    Input::FeedTouch(5, PointerPhase::Began, {10.f, 10.f});
    Input::FeedTouch(5, PointerPhase::Ended, {10.f, 10.f});
    field->ActivateInputField();
    Step();
    ASSERT_TRUE(keyboard->shown());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 200.f) << "the field rises above the keys";
    TapKey(2, 0);  // A
    Step();
    TapKey(3, 4);  // B
    TapKey(1, 9);  // P
    Step();
    TapKey(4, 1);  // SPACE
    TapKey(4, 0);  // SHIFT
    Step();
    TapKey(3, 0);  // Z
    TapKey(0, 6);  // 7
    TapKey(0, 5);  // 6
    TapKey(4, 2);  // DEL
    Step();
    EXPECT_EQ(field->text, "Abp Z7");
    TapKey(4, 3);  // DONE
    Step();
    EXPECT_EQ(submitted, (std::vector<std::string>{"Abp Z7"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(keyboard->shown());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0.f);
}

// A finger rests on a key for frames before it lifts, as a person's does (a quick tap may go
// down and up within one frame): the key types, and the field and its keyboard stay.
TEST_F(OnScreenKeyboardTest, AKeyHeldForFramesTypesAndKeepsTheKeyboard) {
    Input::FeedTouch(5, PointerPhase::Began, {10.f, 10.f});
    Input::FeedTouch(5, PointerPhase::Ended, {10.f, 10.f});
    field->ActivateInputField();
    Step();
    ASSERT_TRUE(keyboard->shown());
    for (const auto& [row, column] : {std::pair{2, 0}, {1, 9}, {4, 1}, {0, 6}}) {  // A, P, space, 7
        const Vec2 at = KeyAt(row, column);
        ASSERT_TRUE(UiSystem::PointerDown(0, at));
        Step();
        Step();
        EXPECT_TRUE(field->isFocused()) << "row " << row << " column " << column;
        EXPECT_TRUE(keyboard->shown()) << "row " << row << " column " << column;
        UiSystem::PointerUp(0, at);
        Step();
    }
    EXPECT_EQ(field->text, "Ap 7");
}

// With a gamepad the d-pad walks the keys, A presses, X deletes, Start is DONE and B leaves.
TEST_F(OnScreenKeyboardTest, AGamepadWalksTheKeys) {
    Input::FeedGamepadConnected(true);
    field->ActivateInputField();
    Step();
    ASSERT_TRUE(keyboard->shown());
    EXPECT_TRUE(OnScreenKeyboard::takesKeys());
    Press(Key::GamepadDpadRight);
    Press(Key::GamepadDpadRight);
    Press(Key::GamepadA);  // 3
    Press(Key::GamepadDpadDown);
    Press(Key::GamepadA);  // e, under the 3
    Press(Key::GamepadA);
    Press(Key::GamepadX);
    EXPECT_EQ(field->text, "3e");
    EXPECT_EQ(keyboard->highlightRow(), 1);
    EXPECT_EQ(keyboard->highlightColumn(), 2);
    Press(Key::GamepadDpadLeft);
    Press(Key::GamepadDpadLeft);
    Press(Key::GamepadDpadLeft);  // round the row's end to P
    Press(Key::GamepadA);
    EXPECT_EQ(field->text, "3ep");
    Press(Key::GamepadStart);
    EXPECT_EQ(submitted, (std::vector<std::string>{"3ep"}));
    EXPECT_FALSE(keyboard->shown());
    EXPECT_FALSE(OnScreenKeyboard::takesKeys());

    field->ActivateInputField();
    Step();
    ASSERT_TRUE(keyboard->shown());
    Press(Key::GamepadB);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(keyboard->shown());
    EXPECT_EQ(field->text, "3ep");
    EXPECT_EQ(submitted.size(), 1u) << "leaving is not submitting";
}

}  // namespace
