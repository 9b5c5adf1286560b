#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase : unsigned char { Began, Moved, Stationary, Ended };

// One finger on the screen, or the mouse while its left button is held (id kMouseId).
// Positions are window pixels, origin top-left, y down.
struct Pointer {
    static constexpr int kMouseId = -1;

    int id = 0;
    Vec2 position{0.f};
    Vec2 startPosition{0.f};
    Vec2 deltaPosition{0.f};  // movement during this frame
    PointerPhase phase = PointerPhase::Began;
    bool owned = false;  // a UI control or a touch control took it on touch-down
};

}  // namespace engine
