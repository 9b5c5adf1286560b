/*
 * Tracks the press state of a control and derives its interactability and tint from it. Pointer
 * calls set two flags, pressed and still inside, and both disabling the component and clearing its
 * interactable flag cancel a press in progress.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value && pressed_) OnPointerCancel();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks from the object upward. A group with ignoreParentGroups can still block the control
    // itself; it only hides the groups on ancestors above it.
    for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

Vec4 Selectable::CurrentTint() const {
    // Tested first, so the disabled colour wins over a held press.
    if (!IsInteractable()) return colors.disabledColor;
    if (showsPressed()) return colors.pressedColor;
    return colors.normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    if (pressed_) OnPointerCancel();
}

void Selectable::OnPointerDown(Vec2 /*windowPos*/) {
    pressed_ = true;
    inside_ = true;
}

void Selectable::OnDrag(Vec2 windowPos) {
    // Asks for the topmost control again on each move, so sliding off clears the pressed look and
    // sliding back restores it.
    inside_ = UiSystem::ControlAt(windowPos) == this;
}

void Selectable::OnPointerUp(Vec2 /*windowPos*/, bool /*inside*/) {
    pressed_ = false;
    inside_ = false;
}

void Selectable::OnPointerCancel() {
    pressed_ = false;
    inside_ = false;
}

}  // namespace engine
