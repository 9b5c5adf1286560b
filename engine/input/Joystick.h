#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/TouchControl.h"

namespace engine {

class RectTransform;
class Transform;

// The floating on-screen joystick. A finger that lands inside `zone` is locked to it and the
// base appears under it; dragging moves the knob, clamped to the base's radius. The axes are
// the knob's offset divided by the radius (so they stay inside the unit circle, up is +Vertical);
// inside the dead zone both are 0, so a resting thumb does not walk the character. The
// direction does not depend on how far the knob is pushed. Releasing the finger (or disabling
// the joystick) puts the axes back to 0 and the base back to its rest position.
class Joystick : public TouchControl {
public:
    Vec2 zoneMin{0.f, 0.35f};  // normalised screen rectangle, origin top-left
    Vec2 zoneMax{0.5f, 1.f};
    Vec2 restPosition{0.14f, 0.78f};  // normalised: where the idle base is drawn
    float radius = 130.f;             // reference-canvas pixels
    float deadZone = 0.15f;           // fraction of the radius

    // Optional pictures, moved each frame to the base and the knob (their parent must cover
    // the window). The base is fainter while nobody holds the joystick.
    Ref<RectTransform> baseVisual;
    Ref<RectTransform> knobVisual;

    Joystick() { priority = 10; }

    // A joystick with a round base and knob under `canvas` (a Canvas or a UI object that
    // covers the window). The pictures never take taps.
    static Joystick& Create(Transform& canvas);

    Vec2 axes() const;  // (Horizontal, Vertical)
    bool held() const { return fingerId_ != kNoFinger; }
    int fingerId() const { return fingerId_; }
    Vec2 basePosition() const;  // window pixels
    Vec2 knobPosition() const;
    float radiusPixels() const { return ToPixels(radius); }

    bool PointerDown(int id, Vec2 position) override;
    void PointerMove(int id, Vec2 position) override;
    void PointerUp(int id, Vec2 position) override;
    void PointerCancel(int id) override;
    float AxisValue(std::string_view name) const override;
    void LateUpdate() override;

private:
    static constexpr int kNoFinger = -1000;
    int fingerId_ = kNoFinger;
    Vec2 base_{0.f};
    Vec2 offset_{0.f};  // knob minus base, clamped to the radius
};

}  // namespace engine
