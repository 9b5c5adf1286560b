#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// What a graphic needs to emit its quads: where its local space lands in the window and how
// its ancestors fade and tint it.
struct UiDrawContext {
    Rect rect;                // the graphic's RectTransform rect (local, relative to pivot)
    glm::mat3 toWindow{1.f};  // local (relative to pivot, y up) to window pixels (y down)
    float pixelScale = 1.f;   // the canvas's window pixels per reference pixel (glyph size)
    float alpha = 1.f;        // product of the enclosing canvas groups' alpha
    Vec4 tint{1.f};           // a control's state tint on its target graphic
};

}  // namespace engine
