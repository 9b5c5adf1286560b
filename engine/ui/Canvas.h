#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// The root of a UI tree. Children are laid out in reference pixels (1920x1080 landscape by
// default) and scaled to the window: with matchWidthOrHeight 0 the width decides the scale, 1
// the height, 0.5 a blend of the two (in log space, so 2x wider and 2x shorter cancel out).
// The canvas covers the whole window; its size in reference units is window / scaleFactor().
// Canvases draw in ascending sortingOrder (ties: the order they were enabled); a higher one is
// on top for drawing and for taps. A canvas inside another canvas is an ordinary element of it.
class Canvas : public Component {
public:
    ~Canvas() override;

    Vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    // Scale so the whole reference area fits the window, whatever its shape: the canvas is
    // never smaller than the reference in either direction, so nothing laid out for it
    // overlaps; a wide or tall window gives room to spare instead (matchWidthOrHeight unused).
    bool expand = false;
    int sortingOrder = 0;

    // Window pixels per reference pixel for the current window size (UiSystem::screenSize()).
    float scaleFactor() const;
    // The canvas size in reference units (window size / scaleFactor()).
    Vec2 size() const;
    RectTransform& rectTransform();

    // Enabled canvases, in draw order (lowest sortingOrder first).
    static std::vector<Canvas*> Sorted();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    long enableSerial_ = 0;
};

}  // namespace engine
