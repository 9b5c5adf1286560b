#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

// Arrows at the screen's edge toward the opponents the camera does not see: one per living
// opponent out of view (up to as many arrows as were made), each on an inset ellipse round
// the screen's middle, pointing at its fighter. Opponents in view, fallen or hidden get none.
class OffscreenArrows : public engine::Component {
public:
    // Full-screen layer the arrows sit in, and the arrows (pointing right, pivot in the middle).
    engine::Ref<engine::RectTransform> Layer;
    std::vector<engine::Ref<engine::RectTransform>> Arrows;
    // The ellipse, in halves of the screen's width and height.
    engine::Vec2 inset{0.88f, 0.78f};

    // Where an arrow goes for a point at viewport `vp` (x, y from the bottom left, z the
    // distance in front): false when the point is in view; else `onEllipse` is the arrow's
    // place from the middle in halves of the screen, and `degrees` its turn from pointing right.
    static bool Place(engine::Vec3 vp, engine::Vec2 inset, engine::Vec2& onEllipse, float& degrees);

    void LateUpdate() override;
};
