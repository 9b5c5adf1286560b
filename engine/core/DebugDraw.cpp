/*
 * Collects debug lines in one shared list, with Lines and Box both going through Line so that its
 * limit covers them.
 */
#include "engine/core/DebugDraw.h"

namespace engine {

void DebugDraw::Line(Vec3 from, Vec3 to, Vec3 color) {
    if (lines_.size() >= kMaxLines) return;  // a runaway caller must not eat the memory
    lines_.push_back({from, to, color});
}

void DebugDraw::Lines(const DebugLines& lines) {
    for (const DebugLine& l : lines)
        Line(l.from, l.to, l.color);
}

void DebugDraw::Box(Vec3 c, Vec3 h, Vec3 color) {
    // Corners 0 to 3 go round the bottom face and 4 to 7 round the top, each directly above the
    // corner four below it.
    const Vec3 p[8] = {c + Vec3(-h.x, -h.y, -h.z), c + Vec3(h.x, -h.y, -h.z),
                       c + Vec3(h.x, -h.y, h.z),   c + Vec3(-h.x, -h.y, h.z),
                       c + Vec3(-h.x, h.y, -h.z),  c + Vec3(h.x, h.y, -h.z),
                       c + Vec3(h.x, h.y, h.z),    c + Vec3(-h.x, h.y, h.z)};
    // Each pass adds a bottom edge, a top edge and an upright, 12 in all; at i = 3 the modulo
    // joins corner 3 back to 0.
    for (int i = 0; i < 4; ++i) {
        Line(p[i], p[(i + 1) % 4], color);
        Line(p[i + 4], p[(i + 1) % 4 + 4], color);
        Line(p[i], p[i + 4], color);
    }
}

}  // namespace engine
