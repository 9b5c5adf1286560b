#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A tap focuses it (SDL text input is started so the window's events
// deliver typed text to TypeText); typing appends at the end, Backspace removes the last
// character, Confirm (Return) or a tap elsewhere ends the edit and raises onEndEdit.
// characterLimit (0: none) counts characters, not bytes. textComponent shows the text with a
// blinking caret while focused; placeholder shows when the text is empty.
class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Return pressed while focused: the player means "done", not just "elsewhere". Raised after
    // onEndEdit.
    Event<const std::string&> onSubmit;

    // The field that has the keyboard, or nullptr.
    static InputField* focused();

    bool isFocused() const { return focused() == this; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit if it was focused
    void SetTextWithoutNotify(std::string value);

    void TypeText(std::string_view utf8);
    // What an input method is composing, not yet typed: shown after the text with the caret
    // in it until the method commits it (through TypeText) or clears it.
    void SetComposition(std::string_view utf8);
    const std::string& composition() const { return composition_; }
    void Backspace();
    void Confirm();

    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerUp(Vec2 windowPos, bool inside) override;

private:
    void Refresh();
    std::string composition_;
};

}  // namespace engine
