/*
 * Turns a finger lift into a click, with Press() as the shared path.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onAnyClick.Raise();
    onClick.Raise();
    return true;
}

void Button::OnPointerUp(Vec2 windowPos, bool inside) {
    // Saved first, as the base call may change it.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(windowPos, inside);
    if (wasPressed && inside) Press();
}

}  // namespace engine
