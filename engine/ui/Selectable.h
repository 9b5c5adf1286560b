#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorBlock.h"

namespace engine {

class Graphic;

// Base of the controls (Button, Slider, InputField). A control takes a tap when the topmost
// raycast target under the finger is its own graphic or one of its descendants, and it is
// interactable: its own flag, every CanvasGroup above it, and the object active and enabled.
// While pressed, its target graphic (and subtree) shows colors.pressedColor and pressedScale;
// when not interactable, colors.disabledColor.
class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    float pressedScale = 0.96f;
    // A finger is about 90 reference pixels wide on a phone: a smaller control still takes taps
    // on a square this big around its centre (where nothing drawn later covers it).
    float minTouchSize = 90.f;
    // The graphic that shows the state; the Graphic on this object when left empty.
    Ref<Graphic> targetGraphic;

    // What keyboard and gamepad focus makes of the control (see UiNavigator).
    enum class NavRole : unsigned char {
        None,
        Back,          // Escape or B presses it: a close button nothing else answers for
        PagePrevious,  // the left shoulder or Page Up presses it: tabs and pages
        PageNext,      // the right shoulder or Page Down
    };
    // False for controls that play rather than choose (the battle's HUD, banners): the arrows
    // and the gamepad's A are the game's while nothing navigable is on screen.
    bool navigable = true;
    // The control the focus lands on when a screen opens (else the largest one).
    bool defaultFocus = false;
    // True for controls that type into the focused text field (an on-screen keyboard's keys):
    // a finger on them leaves the field focused, as any other tap does not.
    bool keepsTextFocus = false;
    NavRole navRole = NavRole::None;

    void SetInteractable(bool value);
    // Own flag, enclosing canvas groups and activity; what hit-testing asks.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Pressed with the finger still over it: what the pressed look shows.
    bool showsPressed() const { return pressed_ && inside_ && IsInteractable(); }
    Vec4 CurrentTint() const;

    void Awake() override;
    void OnDisable() override;

    // Pointer protocol, called by UiSystem with window pixels. A press that ends outside the
    // control (or is cancelled) is no click.
    virtual void OnPointerDown(Vec2 windowPos);
    virtual void OnDrag(Vec2 windowPos);
    virtual void OnPointerUp(Vec2 windowPos, bool inside);
    virtual void OnPointerCancel();

protected:
    bool pressed_ = false;
    bool inside_ = false;  // the pressing finger is still over the control
};

}  // namespace engine
