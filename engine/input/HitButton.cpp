/*
 * Turns one finger on a circle into a hold on the shared "Hit" button in Input, then reads that
 * button back in Update to raise the event. Keys and fingers thus reach the handler by the same
 * path, and LateUpdate keeps the picture in step.
 */
#include "engine/input/HitButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool HitButton::PointerDown(int id, Vec2 position) {
    // A refused finger is offered to the next control, so a second finger on the circle can still
    // act elsewhere.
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
    // Lets go once per press, which keeps Input's count of holders balanced.
    if (id != fingerId_) return;
    fingerId_ = kNoFinger;
    Input::FeedButton("Hit", false);
}

void HitButton::Update() {
    if (Input::GetButtonDown("Hit")) onHit.Raise();
}

void HitButton::LateUpdate() {
    RectTransform* picture = visual.get();
    if (!picture) return;
    PlaceVisual(*picture, centerPixels(), 2.f * radiusPixels());
    // The pressed look: a thumb-sized squash, shown on finger down.
    const float s = pressed() || Input::GetButton("Hit") ? 0.9f : 1.f;
    // Writing an unchanged scale would still stamp the transform as changed.
    if (picture->transform().localScale().x != s)
        picture->transform().SetLocalScale(Vec3{s, s, 1.f});
}

HitButton& HitButton::Create(Transform& canvas) {
    RectTransform& root = RectTransform::Create("HitButton", &canvas);
    root.Stretch();
    HitButton& button = root.gameObject().AddComponent<HitButton>();
    RectTransform& face = RectTransform::Create("Face", &root.transform());
    Image& disc =
        face.gameObject().AddComponent<Image>(Vec4{0.93f, 0.3f, 0.22f, 0.9f}, Image::Shape::Circle);
    disc.raycastTarget = false;
    RectTransform& rim = RectTransform::Create("Rim", &face.transform());
    rim.Stretch();
    Image& ring =
        rim.gameObject().AddComponent<Image>(Vec4{1.f, 0.92f, 0.85f, 0.9f}, Image::Shape::Ring);
    ring.raycastTarget = false;
    button.visual = face;
    // Places the picture at once instead of at the first LateUpdate.
    button.LateUpdate();
    return button;
}

}  // namespace engine
