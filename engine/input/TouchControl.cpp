/*
 * Ties a control's registration with Input to its being enabled, and gives derived controls their
 * conversions between normalised, reference and window sizes.
 */
#include "engine/input/TouchControl.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TouchControl::~TouchControl() {
    Input::Unregister(this, false);
}

void TouchControl::Awake() {
    InputSystem::Ensure();
}

void TouchControl::OnEnable() {
    Input::Register(this);
}

void TouchControl::OnDisable() {
    Input::Unregister(this, true);
}

Vec2 TouchControl::ToPixels(Vec2 normalised) {
    return normalised * Input::screenSize();
}

float TouchControl::ToPixels(float referencePixels) {
    return referencePixels * Input::uiScale();
}

void TouchControl::PlaceVisual(RectTransform& visual, Vec2 windowPoint, float diameter) {
    // Through normalised screen space, so the picture sits where the finger is even when the
    // UI's idea of the window size is not Input's.
    Vec2 parentSize{0.f};
    if (RectTransform* parent = visual.parentRect())
        parentSize = parent->rect().size();
    else if (Canvas* canvas = visual.canvas())
        parentSize = canvas->size();
    const Vec2 screen = Input::screenSize();
    if (parentSize.x <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return;
    const Vec2 n = windowPoint / screen;
    visual.anchorMin = visual.anchorMax = Vec2{0.f};
    visual.pivot = Vec2{0.5f};
    // Window y grows downwards and anchored y upwards, hence 1 - n.y. In a 1000x500 window the
    // point (250, 100) gives n = (0.25, 0.2), which on a 2000x1000 parent lands at (500, 800).
    visual.anchoredPosition = Vec2{n.x, 1.f - n.y} * parentSize;
    // Both sides come from the width ratio, so the element stays square.
    visual.sizeDelta = Vec2{diameter / screen.x * parentSize.x};
}

}  // namespace engine
