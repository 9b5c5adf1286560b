#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class RectTransform;

// Base of the on-screen touch controls. While enabled on an active object a control is offered
// every pointer that the UI did not take, in order of `priority` (highest first, then the order
// the controls were enabled); the first to accept one owns it until it goes up. Each control
// locks at most the pointers it accepts, so several controls work at once on separate fingers.
// Disabling the control lets go of its pointers.
class TouchControl : public Component, public PointerHandler {
public:
    int priority = 0;  // read when the control is enabled

    ~TouchControl() override;

    // Its share of a named axis ("Horizontal", "Vertical", "Mouse X"); 0 when it has none.
    virtual float AxisValue(std::string_view /*name*/) const { return 0.f; }
    // Called after the frame's last reader: per-frame deltas start again from zero.
    virtual void EndFrame() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // A normalised screen point (0..1 each way, origin top-left) in window pixels.
    static Vec2 ToPixels(Vec2 normalised);
    // A length in pixels of the 1920x1080 reference canvas, in window pixels.
    static float ToPixels(float referencePixels);
    // Centres a UI element on a window point with a window-pixel diameter. The element's
    // parent must cover the whole window (a canvas, or a child stretched over it).
    static void PlaceVisual(RectTransform& visual, Vec2 windowPoint, float diameter);
};

}  // namespace engine
