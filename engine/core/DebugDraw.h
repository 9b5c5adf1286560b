#pragma once

#include <vector>

#include "engine/core/DebugLine.h"
#include "engine/core/Math.h"

namespace engine {

// World-space lines for debugging (colliders, the navigation mesh, paths). Lines added during
// a frame are drawn at its end (when the debug view is on, F4) and then forgotten, so add them
// every frame they should show. Cheap to call when the view is off: check visible() to skip
// building them at all.
class DebugDraw {
public:
    static void Line(Vec3 from, Vec3 to, Vec3 color = Vec3(1.f, 1.f, 0.f));
    static void Lines(const DebugLines& lines);
    static void Box(Vec3 centre, Vec3 halfExtents, Vec3 color = Vec3(1.f, 1.f, 0.f));

    static bool visible() { return visible_; }
    static void SetVisible(bool v) { visible_ = v; }

    static const DebugLines& lines() { return lines_; }
    static void Clear() { lines_.clear(); }

private:
    static constexpr size_t kMaxLines = 200000;
    static inline DebugLines lines_;
    static inline bool visible_ = false;
};

}  // namespace engine
