/*
 * Drives Slider and InputField with simulated pointer events and typed text on a canvas built by
 * UiFixture. Each fixture builds one control and subscribes to its events, collecting them in
 * vectors, so the tests can check how often an event was raised as well as the final state.
 * Pointer positions are given relative to the canvas centre and converted by W before they reach
 * UiSystem.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas();
        // 800 wide, centred: its left edge is 400 left of the centre.
        Image& track = MakePanel(T(canvas), "track", {}, {800, 60});
        fill = &RectTransform::Create("fill", &track.transform());
        fill->anchorMin = {0.f, 0.f};
        // With no sizeDelta, the fill's width comes from its anchors alone: anchorMax.x times the
        // 800 of the track. The slider shows its value by moving that anchor, so 0.25 gives a
        // width of 200.
        fill->anchorMax = {0.f, 1.f};
        fill->sizeDelta = {0.f, 0.f};
        fill->gameObject().AddComponent<Image>();
        slider = &track.gameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->onValueChanged.Add([this](float v) { seen.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, DragSetsTheValueFromTheFingerAndClamps) {
    // The track's left edge is at -400, so the value is (-200 + 400) / 800 = 0.25.
    UiSystem::PointerDown(0, W({-200, 0}));  // a quarter in
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_NEAR(fill->canvasRect().width, 200.f, 0.01f);
    UiSystem::PointerMove(0, W({-200, 300}));  // off vertically: only x counts
    UiSystem::PointerMove(0, W({900, 0}));     // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    UiSystem::PointerUp(0, W({900, 0}));
    // If the release had not ended the drag, this move to the centre would add 0.5 to the list
    // checked next.
    UiSystem::PointerMove(0, W({0, 0}));                // no longer held
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f}));  // the unchanged move raised nothing
}

TEST_F(SliderTest, RangeWholeNumbersAndQuietSets) {
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    slider->wholeNumbers = true;
    // (-130 + 400) / 800 is 0.3375, or 3.375 on a range of 10, and whole numbers round it to 3.
    UiSystem::PointerDown(0, W({-130, 0}));  // 3.375 of 10
    UiSystem::PointerUp(0, W({-130, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    slider->SetValueWithoutNotify(12.f);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // ignored
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // Just the press was reported: the release left the value alone, the quiet set was clamped
    // without an event, and NaN was dropped.
    EXPECT_EQ(seen, (std::vector<float>{3.f}));
}

TEST_F(SliderTest, LockedSliderIgnoresTheFinger) {
    slider->SetInteractable(false);
    // On an unlocked slider this position would give 0.75, so a value of 0 shows that the press
    // was ignored.
    UiSystem::PointerDown(0, W({200, 0}));
    UiSystem::PointerUp(0, W({200, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas();
        Image& box = MakePanel(T(canvas), "name", {}, {600, 100});
        auto& label = RectTransform::Create("label", &box.transform());
        label.Stretch(10.f);
        shown = &label.gameObject().AddComponent<Text>();
        field = &box.gameObject().AddComponent<InputField>();
        field->textComponent = shown;
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
        field->onSubmit.Add([this](const std::string& s) { submitted.push_back(s); });
        // A second target well clear of the field, which spans 50 either side of the centre, so a
        // tap there lands outside it.
        MakePanel(T(canvas), "elsewhere", {0, 300}, {200, 100});
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> submitted;  // Return only
};

TEST_F(InputFieldTest, TapFocusesTypingIsLimitedConfirmEnds) {
    field->TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->text, "");
    Tap(W({0, 0}));
    ASSERT_TRUE(field->isFocused());
    field->characterLimit = 5;
    // Seven characters remain without the control byte, and the first five are kept. "Zörbu" takes
    // six bytes, so a limit counted in bytes, or one that counted the control byte, would have
    // stopped at "Zörb".
    field->TypeText("Zö\x01rbul!");  // control byte dropped; the limit counts characters
    EXPECT_EQ(field->text, "Zörbu");
    for (int i = 0; i < 3; ++i)
        field->Backspace();
    EXPECT_EQ(field->text, "Zö");
    field->Backspace();  // one character, though it is two bytes
    EXPECT_EQ(field->text, "Z");
    field->TypeText("é");
    EXPECT_EQ(shown->text, "Zé");
    // Confirm raises both events, once each, and drops the focus; the second call below finds no
    // edit to end.
    field->Confirm();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zé"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Zé"}));
    field->Confirm();  // already ended: nothing more
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, TapElsewhereOrHidingEndsTheEdit) {
    Tap(W({0, 0}));
    field->TypeText("Ann");
    Tap(W({0, 300}));
    EXPECT_FALSE(field->isFocused());
    // Focusing again keeps the earlier text, so hiding the field reports "Ann" a second time.
    Tap(W({0, 0}));
    field->gameObject().SetActive(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Ann"}));
    EXPECT_TRUE(submitted.empty()) << "leaving the field is not submitting it";
    // The focused field is static state, and a hidden field must not stay there to receive further
    // typing.
    EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(InputFieldTest, LockedFieldNeverTakesTheKeyboard) {
    field->SetInteractable(false);
    Tap(W({0, 0}));
    EXPECT_FALSE(field->isFocused());
    // Focus can also be requested from code, so the lock has to hold on this path as well as for
    // taps.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
