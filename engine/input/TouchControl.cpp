#include "engine/input/TouchControl.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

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

}  // namespace engine
