#include "engine/input/HitButton.h"

#include "engine/input/Input.h"

namespace engine {

bool HitButton::PointerDown(int id, Vec2 position) {
    if (pressed()) return false;
    if (glm::length(position - centerPixels()) > radiusPixels()) return false;
    fingerId_ = id;
    Input::FeedButton("Hit", true);
    return true;
}

void HitButton::PointerUp(int id, Vec2 /*position*/) {
    PointerCancel(id);
}

void HitButton::PointerCancel(int id) {
    if (id != fingerId_) return;
    fingerId_ = kNoFinger;
    Input::FeedButton("Hit", false);
}

void HitButton::Update() {
    if (Input::GetButtonDown("Hit")) onHit.Raise();
}

}  // namespace engine
