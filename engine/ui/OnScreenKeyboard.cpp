/*
 * Builds a grid of key buttons and turns taps or gamepad presses into edits of the linked
 * InputField. Update works out whether the keyboard is wanted, calls Show when that differs from
 * shown_, then handles the gamepad; taps and the A button both end in Press. Build has to run
 * before there are keys to show or press. row_ and column_ hold the highlight, upper_ the case of
 * the letters, and shownCount_ is shared by all keyboards, so takesKeys() is true while one shows.
 */
#include "engine/ui/OnScreenKeyboard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kLetterRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr float kGap = 14.f;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

void OnScreenKeyboard::Build(float keyHeight, int fontSize) {
    rows_.clear();
    const auto cap = [](std::string label, Action action) {
        KeyCap key;
        key.label = std::move(label);
        key.action = action;
        return key;
    };
    for (const char* letters : kLetterRows) {
        std::vector<KeyCap> row;
        for (const char* c = letters; *c; ++c)
            row.push_back(cap(std::string(1, *c), Action::Type));
        rows_.push_back(std::move(row));
    }
    rows_.push_back({cap("SHIFT", Action::Shift), cap("SPACE", Action::Space),
                     cap("DEL", Action::Delete), cap("DONE", Action::Done)});
    // Indexed by column, so it needs one entry per key of the row just added.
    const float widths[] = {2.f, 5.f, 2.f, 2.5f};  // the bottom row, in key widths

    const float keyWidth = keyHeight * 1.5f;
    const int rowCount = static_cast<int>(rows_.size());
    // A gap goes above and below the rows as well as between them: five rows of 100 give 5 * 100 +
    // 6 * 14 = 584.
    if (RectTransform* strip = gameObject().GetComponent<RectTransform>())
        strip->sizeDelta.y = rowCount * keyHeight + (rowCount + 1) * kGap;
    for (int r = 0; r < rowCount; ++r) {
        std::vector<KeyCap>& row = rows_[static_cast<size_t>(r)];
        const bool bottom = r == rowCount - 1;
        float total = 0.f;
        for (size_t c = 0; c < row.size(); ++c)
            total += bottom ? widths[c] * keyWidth : keyWidth;
        total += kGap * float(row.size() - 1);
        // Centres the row on the strip: ten keys of 150 and nine gaps of 14 make 1626, so x starts
        // at -813 and the first key's centre is at -738.
        float x = -total * 0.5f;
        // Rows are measured up from the bottom edge, so row 0 is the highest: with keyHeight 100
        // its centre is at 4 * 114 + 14 + 50 = 520.
        const float y = (rowCount - 1 - r) * (keyHeight + kGap) + kGap + keyHeight * 0.5f;
        for (size_t c = 0; c < row.size(); ++c) {
            KeyCap& key = row[c];
            const float w = bottom ? widths[c] * keyWidth : keyWidth;
            RectTransform& rt = RectTransform::Create("key " + key.label, &transform());
            rt.Place({0.5f, 0.f}, {x + w * 0.5f, y - keyHeight * 0.5f}, {w, keyHeight});
            rt.pivot = {0.5f, 0.f};
            Image& face = rt.gameObject().AddComponent<Image>(keyColor, Image::Shape::RoundedRect);
            face.cornerRadius = keyHeight * 0.2f;
            Button& button = rt.gameObject().AddComponent<Button>();
            // A tap that took the focus from the field would make Update hide the keyboard after
            // one key.
            button.keepsTextFocus = true;
            const int rr = r, cc = static_cast<int>(c);
            // The click handler outlives this loop, so it keeps copies of the indices and a Ref it
            // tests before use.
            Ref<OnScreenKeyboard> self(*this);
            button.onClick.Add([self, rr, cc] {
                if (self) self->Press(rr, cc);
            });
            RectTransform& label = RectTransform::Create("label", &rt.transform());
            label.Stretch();
            Text& text = label.gameObject().AddComponent<Text>(key.label, fontSize);
            text.bold = true;
            text.raycastTarget = false;
            key.button = button;
            key.face = face;
            key.text = text;
            x += w + kGap;
        }
    }
    Relabel();
    Paint();
    shown_ = true;  // every key was made active: hide them
    // Balances the decrement that Show(false) makes because shown_ is now true; without it the
    // shared count would end one too low.
    ++shownCount_;
    Show(false);
}

void OnScreenKeyboard::OnDisable() {
    // Gives back this keyboard's share of shownCount_, or takesKeys() would stay true after it is
    // disabled.
    if (shown_) Show(false);
}

void OnScreenKeyboard::Show(bool on) {
    if (on != shown_) shownCount_ += on ? 1 : -1;
    shown_ = on;
    if (on) Paint();
    for (Transform* child : transform().children())
        child->gameObject().SetActive(on);
    if (Image* backing = gameObject().GetComponent<Image>()) backing->SetEnabled(on);
    if (RectTransform* panel = lift.get()) {
        // Taken before the panel is raised, so hiding can put it back there.
        if (on) liftHome_ = panel->anchoredPosition;
        panel->anchoredPosition = on ? liftHome_ + Vec2(0.f, liftBy) : liftHome_;
    }
}

void OnScreenKeyboard::Update() {
    InputField* f = field.get();
    const bool pad = Input::gamepadConnected();
    const bool want = f && f->isFocused() && (Input::touchSeen() || pad);
    if (want != shown_) Show(want);
    if (!shown_) return;
    if (!userShift_ && upper_ != f->text.empty()) {
        upper_ = f->text.empty();  // a name starts with a capital, as a phone's keyboard does
        Relabel();
    }
    if (Input::GetKeyDown(Key::GamepadDpadLeft)) MoveHighlight(0, -1);
    if (Input::GetKeyDown(Key::GamepadDpadRight)) MoveHighlight(0, 1);
    if (Input::GetKeyDown(Key::GamepadDpadUp)) MoveHighlight(-1, 0);
    if (Input::GetKeyDown(Key::GamepadDpadDown)) MoveHighlight(1, 0);
    if (Input::GetKeyDown(Key::GamepadA)) Press(row_, column_);
    // The press above may just have ended the edit; Backspace and Confirm then return at once, as
    // the field is no longer focused.
    if (Input::GetKeyDown(Key::GamepadX)) f->Backspace();
    if (Input::GetKeyDown(Key::GamepadStart)) f->Confirm();
    // B leaves the field as it is, and the keys to the focus navigator again.
    if (Input::GetKeyDown(Key::GamepadB)) f->DeactivateInputField();
}

void OnScreenKeyboard::Press(int row, int column) {
    InputField* f = field.get();
    if (!f || row < 0 || row >= static_cast<int>(rows_.size())) return;
    const auto& keys = rows_[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(keys.size())) return;
    const KeyCap& key = keys[static_cast<size_t>(column)];
    switch (key.action) {
        case Action::Type: {
            std::string typed = key.label;
            if (!upper_) typed[0] = Lower(typed[0]);
            f->TypeText(typed);
            if (userShift_) {
                userShift_ = false;  // one capital per SHIFT
                upper_ = f->text.empty();
                Relabel();
            }
            break;
        }
        case Action::Space:
            f->TypeText(" ");
            break;
        case Action::Shift:
            // Stops Update from making the case follow the text until the next Type key. After
            // "Ann", SHIFT and then L give "AnnL", and the keys return to lower case.
            userShift_ = true;
            upper_ = !upper_;
            Relabel();
            break;
        case Action::Delete:
            f->Backspace();
            break;
        case Action::Done:
            f->Confirm();
            break;
    }
}

void OnScreenKeyboard::Relabel() {
    for (auto& row : rows_)
        for (KeyCap& key : row) {
            if (key.action != Action::Type) continue;
            std::string shown = key.label;
            if (!upper_) shown[0] = Lower(shown[0]);
            if (Text* t = key.text.get()) t->text = shown;
        }
}

void OnScreenKeyboard::MoveHighlight(int rows, int columns) {
    const int rowCount = static_cast<int>(rows_.size());
    if (rowCount == 0) return;
    const int oldCount = static_cast<int>(rows_[static_cast<size_t>(row_)].size());
    row_ = std::clamp(row_ + rows, 0, rowCount - 1);
    const int count = static_cast<int>(rows_[static_cast<size_t>(row_)].size());
    // Scales the column to the new row's length: going from column 9 of ten keys to a row of nine
    // gives 9 * 9 / 10 = 8.
    if (rows != 0 && count != oldCount)  // keep to the same place along the row
        column_ = std::clamp(column_ * count / std::max(oldCount, 1), 0, count - 1);
    // Columns wrap while rows stop at the ends; adding count keeps a step left from column 0 in
    // range: (0 - 1 + 10) % 10 = 9.
    column_ = (column_ + columns + count) % count;
    Paint();
}

void OnScreenKeyboard::Paint() {
    for (size_t r = 0; r < rows_.size(); ++r)
        for (size_t c = 0; c < rows_[r].size(); ++c)
            if (Image* face = rows_[r][c].face.get())
                face->color = int(r) == row_ && int(c) == column_ && Input::gamepadConnected()
                                  ? highlightColor
                                  : keyColor;
}

}  // namespace engine
