#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class Image;
class InputField;
class RectTransform;
class Text;

// The game's own keyboard for a text field, for a phone or a touch-only laptop with no keys,
// and for a gamepad: it shows while `field` has the keyboard and the player has touched the
// screen or holds a gamepad (a mouse user has real keys). Its object is a full-width strip at
// the bottom of a canvas; `lift` (the field's panel) is raised by `liftBy` reference pixels
// while it shows, so the field stays in sight. Keys type into the field; DONE confirms it. On a
// gamepad the d-pad moves the highlight, A presses, X deletes, Start is DONE and B ends the
// edit; while it shows, the focus navigator leaves the keys to it.
class OnScreenKeyboard : public Component {
public:
    enum class Action { Type, Shift, Space, Delete, Done };
    struct KeyCap {
        std::string label;  // what Type types (in the shown case)
        Action action = Action::Type;
        Ref<Button> button;
        Ref<Image> face;
        Ref<Text> text;
    };

    Ref<InputField> field;
    Ref<RectTransform> lift;
    float liftBy = 0.f;
    Vec4 keyColor{0.2f, 0.24f, 0.4f, 1.f};
    Vec4 highlightColor{0.95f, 0.75f, 0.2f, 1.f};

    // Makes the keys (digits, three rows of letters, then SHIFT, SPACE, DEL and DONE) under
    // this object, which should be a RectTransform stretched along the canvas's bottom.
    void Build(float keyHeight = 100.f, int fontSize = 48);

    void Update() override;
    void OnDisable() override;

    // A keyboard is showing: the d-pad and the keys are its, not the focus navigator's.
    static bool takesKeys() { return shownCount_ > 0; }

    bool shown() const { return shown_; }
    bool upperCase() const { return upper_; }
    // Presses the key at `row`, `column` as a tap on it does.
    void Press(int row, int column);
    // The key the gamepad's highlight is on.
    int highlightRow() const { return row_; }
    int highlightColumn() const { return column_; }
    const std::vector<std::vector<KeyCap>>& rows() const { return rows_; }

private:
    void Show(bool on);
    void Relabel();
    void MoveHighlight(int rows, int columns);
    void Paint();

    std::vector<std::vector<KeyCap>> rows_;
    bool shown_ = false;
    bool upper_ = true;
    bool userShift_ = false;  // set by SHIFT: the case no longer follows the text
    int row_ = 0, column_ = 0;
    Vec2 liftHome_{0.f};
    static inline int shownCount_ = 0;
};

}  // namespace engine
