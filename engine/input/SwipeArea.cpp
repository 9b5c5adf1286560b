/*
 * Adds up the horizontal travel of one locked finger and reports it as a share of the window
 * width. Moves pile up until EndFrame zeroes them.
 */
#include "engine/input/SwipeArea.h"

#include "engine/input/Input.h"

namespace engine {

bool SwipeArea::PointerDown(int id, Vec2 position) {
    if (held()) return false;
    const Vec2 min = ToPixels(zoneMin), max = ToPixels(zoneMax);
    if (position.x < min.x || position.y < min.y || position.x >= max.x || position.y >= max.y)
        return false;
    fingerId_ = id;
    lastX_ = position.x;
    return true;
}

void SwipeArea::PointerMove(int id, Vec2 position) {
    if (id != fingerId_) return;
    frameDelta_ += position.x - lastX_;
    lastX_ = position.x;
}

void SwipeArea::PointerUp(int id, Vec2 position) {
    if (id != fingerId_) return;
    // The last stretch is counted before the lock goes, since PointerMove ignores a finger that is
    // not locked.
    PointerMove(id, position);
    fingerId_ = kNoFinger;
}

void SwipeArea::PointerCancel(int id) {
    if (id == fingerId_) fingerId_ = kNoFinger;
}

float SwipeArea::AxisValue(std::string_view name) const {
    if (name != "Mouse X" || Input::screenWidth() <= 0) return 0.f;
    // At sensitivity 128, a 192 pixel move in a 1920 pixel window gives 12.8.
    return frameDelta_ / float(Input::screenWidth()) * sensitivity;
}

}  // namespace engine
