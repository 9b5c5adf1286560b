/*
 * Edits one line of text for whichever field holds the keyboard, tracked by a single reference
 * shared by all fields. Activating a field ends the previous edit first; typing, composing and
 * deleting do nothing unless the field is focused. Changes go into text, then Refresh brings the
 * labels, caret and placeholder up to date, and listeners are told last.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Ref<InputField> focusedField;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountChars(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        n += !IsContinuation(c);
    return n;
}

void SetTextInput(bool on) {
    // Text input needs the video subsystem; headless runs type through TypeText directly.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace

InputField* InputField::focused() {
    InputField* f = focusedField.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || isFocused()) return;
    // Must run before focusedField changes: afterwards DeactivateInputField on the old field would
    // return early and its onEndEdit would not be raised.
    if (InputField* other = focused()) other->DeactivateInputField();
    focusedField = this;
    SetTextInput(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    // Compares the stored reference and not isFocused(), which is false for an inactive field, so
    // a field being disabled can still end its edit.
    if (focusedField.get() != this) return;
    composition_.clear();
    focusedField.reset();
    SetTextInput(false);
    Refresh();
    onEndEdit.Raise(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Refresh();
}

void InputField::TypeText(std::string_view utf8) {
    if (!isFocused()) return;
    composition_.clear();  // committed text replaces what was being composed
    std::string before = text;
    int count = CountChars(text);
    // Takes a character together with its continuation bytes, so the limit cannot cut through a
    // multi-byte one. With characterLimit 3 and text "ab", typing "cd" gives "abc". Control
    // characters, newline included, are skipped.
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len])))
            ++len;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control && !IsContinuation(lead)) {
            if (characterLimit > 0 && count >= characterLimit) break;
            text.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
    Refresh();
    if (text != before) onValueChanged.Raise(text);
}

void InputField::SetComposition(std::string_view utf8) {
    if (!isFocused()) return;
    composition_ = utf8;
    Refresh();
}

void InputField::Backspace() {
    if (!isFocused() || text.empty()) return;
    // Steps back over continuation bytes to the lead byte: "aé" is 61 C3 A9, end goes from 2 to 1,
    // and "a" is left.
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end])))
        --end;
    text.erase(end);
    Refresh();
    onValueChanged.Raise(text);
}

void InputField::Confirm() {
    if (!isFocused()) return;
    DeactivateInputField();
    onSubmit.Raise(text);
}

void InputField::LateUpdate() {
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focusedField.get() == this) DeactivateInputField();
}

void InputField::OnPointerUp(Vec2 windowPos, bool inside) {
    Selectable::OnPointerUp(windowPos, inside);
    if (inside) ActivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        const bool composing = isFocused() && !composition_.empty();
        t->text = composing ? text + composition_ : text;
        // The caret blinks twice a second in real time, so it blinks on the pause panel too;
        // while an input method composes it stands after the composition.
        const bool blinkOn = std::fmod(Time::unscaledTime(), 1.0) < 0.5;
        // -1 hides the caret; otherwise it stands after the last character, counted without
        // continuation bytes.
        t->caretPosition = isFocused() && (blinkOn || composing) ? CountChars(t->text) : -1;
    }
    if (Text* p = placeholder.get()) p->SetEnabled(text.empty() && !isFocused());
}

}  // namespace engine
