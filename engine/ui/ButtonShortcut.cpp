/*
 * Turns a press of the named input button into UiSystem::Click on the sibling Button; an empty
 * name does nothing.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ButtonShortcut::Update() {
    if (button.empty() || !Input::GetButtonDown(button)) return;
    if (Button* target = GetComponent<Button>(); target && target->interactable)
        UiSystem::Click(*target);
}

}  // namespace engine
