#include "engine/input/Joystick.h"

#include <algorithm>

namespace engine {

namespace {

bool Inside(Vec2 p, Vec2 min, Vec2 max) {
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
}

}  // namespace

Vec2 Joystick::axes() const {
    const float r = radiusPixels();
    if (!held() || r <= 0.f) return Vec2{0.f};
    const Vec2 n{offset_.x / r, -offset_.y / r};  // screen y grows downward; up is +Vertical
    const float len = glm::length(n);
    const float dz = std::clamp(deadZone, 0.f, 0.99f);
    if (len < dz || len <= 0.f) return Vec2{0.f};
    // Rescale so the axes grow from 0 at the dead zone's edge to 1 at the rim; the direction
    // is kept exactly.
    const float scaled = std::min(1.f, (len - dz) / (1.f - dz));
    return n / len * scaled;
}

Vec2 Joystick::basePosition() const {
    return held() ? base_ : ToPixels(restPosition);
}

Vec2 Joystick::knobPosition() const {
    return basePosition() + offset_;
}

bool Joystick::PointerDown(int id, Vec2 position) {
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

}  // namespace engine
