#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

// Arrows at the screen's edge toward the opponents the camera does not see: one per living
// opponent out of view (up to as many arrows as were made), each on an inset ellipse round
// the screen's middle, pointing at its fighter. Opponents in view, fallen or hidden get none.
// An arrow whose place falls on a control (the joystick, HIT, HIDE, the top bar) slides along
// the ellipse to the nearest clear place, still pointing at its fighter, so it never hides a
// control or takes the eye off one. The arrow of a Zorbul whose strike is winding up turns
// `warningColour` and grows, so a strike from out of view is seen coming too. Each arrow
// carries the mark of its fighter's side, so the side reads by shape as well as colour.
class OffscreenArrows : public engine::Component {
public:
    struct TeamMark {
        engine::Image::Shape shape = engine::Image::Shape::Circle;
        engine::Vec4 colour{1.f};
    };

    // Full-screen layer the arrows sit in, and the arrows (pointing right, pivot in the middle).
    engine::Ref<engine::RectTransform> Layer;
    std::vector<engine::Ref<engine::RectTransform>> Arrows;
    // Each arrow's mark (same order as Arrows), and the mark of each side (by teamtype).
    std::vector<engine::Ref<engine::Image>> Marks;
    std::array<TeamMark, 2> TeamMarks;
    // The ellipse, in halves of the screen's width and height.
    engine::Vec2 inset{0.88f, 0.78f};
    // What the arrows keep off, where each is drawn this frame; inactive ones do not count.
    std::vector<engine::Ref<engine::RectTransform>> KeepClear;
    // Room kept round an arrow's middle, in reference pixels: its picture turned any way, and a
    // little air.
    float clearance = 44.f;
    engine::Vec4 warningColour{1.f, 0.92f, 0.2f, 1.f};
    float warningScale = 1.6f;

    // Where an arrow goes for a point at viewport `vp` (x, y from the bottom left, z the
    // distance in front): false when the point is in view; else `onEllipse` is the arrow's
    // place from the middle in halves of the screen, and `degrees` its turn from pointing right.
    static bool Place(engine::Vec3 vp, engine::Vec2 inset, engine::Vec2& onEllipse, float& degrees);

    // The nearest place on the ellipse with semi-axes `axes` (reference pixels, from the
    // middle) to `at` whose circle of `radius` meets none of `avoid` (rects in the same space);
    // `at` itself when it is clear, or when no place on the ellipse is.
    static engine::Vec2 Clear(engine::Vec2 at, engine::Vec2 axes, float radius,
                              const std::vector<engine::Rect>& avoid);

    void LateUpdate() override;

private:
    void Warn(size_t index, engine::RectTransform& arrow, bool warning);

    std::vector<engine::Rect> avoid_;    // this frame's KeepClear, kept to spare allocations
    std::vector<engine::Vec4> colours_;  // each arrow's own colour, taken before its first warning
};
