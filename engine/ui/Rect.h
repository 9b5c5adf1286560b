#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower corner (`x`, `y`) and its size. In canvas space y grows
// upward (Unity-like); window-pixel rects use the window's y-down convention, (x, y) top-left.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    static Rect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace engine
