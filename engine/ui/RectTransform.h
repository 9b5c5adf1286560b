#pragma once

#include <string>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The layout of one UI element inside its parent's rectangle, as in Unity: the anchors are
// fractions of the parent rect (0,0 bottom-left, 1,1 top-right); the element's corners sit at
// the anchors plus sizeDelta, and its pivot at lerp(anchor points, pivot) + anchoredPosition.
// Units are reference pixels, y up. The object's Transform adds rotation about Z and scale
// (about the pivot), which is how panels punch and wheels spin; its position is not used.
// Everything is computed on demand from the current values, so it is always up to date and
// works headless.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.f};
    Vec2 sizeDelta{100.f, 100.f};

    // Makes a UI object with a RectTransform under `parent` (a canvas or any UI object).
    static RectTransform& Create(std::string name, Transform* parent);

    // Fixed size placed at `anchor` (also the pivot) of the parent, offset by `position`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretches over the parent's rect, inset by `inset` reference pixels on every side.
    void Stretch(float inset = 0.f);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The element's own rect relative to its pivot, in its local units (Unity's `rect`).
    Rect rect() const;
    // Local to canvas space (reference pixels, origin bottom-left of the canvas, y up).
    glm::mat3 localToCanvas() const;
    // Axis-aligned bounds in canvas space (reference pixels).
    Rect canvasRect() const;
    // Axis-aligned bounds in window pixels (origin top-left, y down).
    Rect windowRect() const;
    // True when the window point lies inside the (possibly rotated or scaled) rectangle.
    bool ContainsWindowPoint(Vec2 windowPoint) const;
    // Window pixel of a local point (relative to the pivot) and back.
    Vec2 LocalToWindow(Vec2 local) const;
    Vec2 WindowToLocal(Vec2 window) const;

    // One step of the layout: this element's local-to-canvas matrix and rect, given its
    // parent's. The UI system walks trees with it; everything above is built on it.
    void Resolve(const glm::mat3& parentToCanvas, const Rect& parentRect, glm::mat3& toCanvas,
                 Rect& localRect) const;

    // Canvas space (reference pixels, y up) to window pixels (y down) at a canvas scale.
    static glm::mat3 CanvasToWindow(float canvasScale);

    Canvas* canvas() const;
    RectTransform* parentRect() const;
};

}  // namespace engine
