/*
 * Turns the drag of one finger into two axis values. PointerDown locks the finger and sets the
 * base, PointerMove stores the clamped offset, and letting go clears both finger and offset. The
 * axes are worked out from that offset whenever they are asked for, and LateUpdate moves the
 * pictures to match.
 */
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The far edges are excluded, so two zones that share an edge do not both claim a point on it.
bool Inside(Vec2 p, Vec2 min, Vec2 max) {
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
}

}  // namespace

Vec2 Joystick::axes() const {
    const float r = radiusPixels();
    if (!held() || r <= 0.f) return Vec2{0.f};
    const Vec2 n{offset_.x / r, -offset_.y / r};  // screen y grows downward; up is +Vertical
    const float len = glm::length(n);
    // The cap at 0.99 keeps 1 - dz above zero for the division below.
    const float dz = std::clamp(deadZone, 0.f, 0.99f);
    if (len < dz || len <= 0.f) return Vec2{0.f};
    // Rescale so the axes grow from 0 at the dead zone's edge to 1 at the rim; the direction
    // is kept exactly.
    const float scaled = std::min(1.f, (len - dz) / (1.f - dz));
    // With a radius of 100 and a dead zone of 0.15, a drag of 57.5 pixels to the right has length
    // 0.575, and (0.575 - 0.15) / 0.85 gives 0.5 on Horizontal.
    return n / len * scaled;
}

Vec2 Joystick::basePosition() const {
    return held() ? base_ : ToPixels(restPosition);
}

Vec2 Joystick::knobPosition() const {
    return basePosition() + offset_;
}

bool Joystick::PointerDown(int id, Vec2 position) {
    // Refusing a second finger leaves it free for other controls.
    if (held()) return false;
    if (!Inside(position, ToPixels(zoneMin), ToPixels(zoneMax))) return false;
    fingerId_ = id;
    base_ = position;
    offset_ = Vec2{0.f};
    return true;
}

void Joystick::PointerMove(int id, Vec2 position) {
    if (id != fingerId_) return;
    Vec2 offset = position - base_;
    const float r = radiusPixels();
    const float len = glm::length(offset);
    // Shortens the offset but keeps its direction: 260 pixels at a radius of 130 is halved.
    if (len > r) offset *= r / len;
    offset_ = offset;
}

void Joystick::PointerUp(int id, Vec2 /*position*/) {
    PointerCancel(id);
}

void Joystick::PointerCancel(int id) {
    if (id != fingerId_) return;
    fingerId_ = kNoFinger;
    offset_ = Vec2{0.f};
}

float Joystick::AxisValue(std::string_view name) const {
    if (name == "Horizontal") return axes().x;
    if (name == "Vertical") return axes().y;
    return 0.f;
}

void Joystick::LateUpdate() {
    if (RectTransform* base = baseVisual.get()) {
        PlaceVisual(*base, basePosition(), 2.f * radiusPixels());
        if (auto* image = base->GetComponent<Image>()) image->color.a = held() ? 0.45f : 0.25f;
    }
    if (RectTransform* knob = knobVisual.get()) PlaceVisual(*knob, knobPosition(), radiusPixels());
}

Joystick& Joystick::Create(Transform& canvas) {
    RectTransform& root = RectTransform::Create("Joystick", &canvas);
    root.Stretch();
    Joystick& stick = root.gameObject().AddComponent<Joystick>();
    const auto picture = [&](const char* name, Vec4 color) -> RectTransform& {
        RectTransform& r = RectTransform::Create(name, &root.transform());
        Image& image = r.gameObject().AddComponent<Image>(color, Image::Shape::Circle);
        image.raycastTarget = false;
        return r;
    };
    stick.baseVisual = picture("Base", Vec4{0.08f, 0.1f, 0.16f, 0.25f});
    stick.knobVisual = picture("Knob", Vec4{0.92f, 0.95f, 1.f, 0.85f});
    stick.LateUpdate();  // in place before the first frame is drawn
    return stick;
}

}  // namespace engine
