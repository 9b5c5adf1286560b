#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/TouchControl.h"

namespace engine {

class RectTransform;
class Transform;

// The on-screen hit button: a round target that raises `onHit` in the Update of the frame in
// which a finger lands on it. The "Hit" button of every other device (space, gamepad A, a
// scripted hit) raises it too, so the game binds one handler for all of them. It outranks the
// joystick and swipe area for a finger that lands on it.
class HitButton : public TouchControl {
public:
    Event<> onHit;
    Vec2 center{0.88f, 0.76f};  // normalised screen point, origin top-left
    float radius = 110.f;       // reference-canvas pixels; 220 across is a comfortable thumb

    // Optional picture, kept on the button's circle; it shrinks a little while pressed.
    Ref<RectTransform> visual;

    HitButton() { priority = 20; }

    // A hit button with a round picture under `canvas` (a Canvas or a UI object that covers
    // the window). The picture never takes taps: the button's own circle does.
    static HitButton& Create(Transform& canvas);

    bool pressed() const { return fingerId_ != kNoFinger; }  // for the pressed look
    Vec2 centerPixels() const { return ToPixels(center); }
    float radiusPixels() const { return ToPixels(radius); }

    bool PointerDown(int id, Vec2 position) override;
    void PointerUp(int id, Vec2 position) override;
    void PointerCancel(int id) override;
    void Update() override;
    void LateUpdate() override;

private:
    static constexpr int kNoFinger = -1000;
    int fingerId_ = kNoFinger;
};

}  // namespace engine
