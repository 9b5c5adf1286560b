/*
 * Checks for a Cancel press each frame and passes it to at most one button, so stacked panels
 * close one per press.
 */
#include "frontend/menu/BackOnEscape.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

void BackOnEscape::Update() {
    if (!engine::Input::GetButtonDown("Cancel")) return;
    for (const auto& button : buttons) {
        if (button && button->IsInteractable()) {
            button->Press();
            return;
        }
    }
}
