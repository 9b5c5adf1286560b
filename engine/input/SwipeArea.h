#pragma once

#include "engine/core/Math.h"
#include "engine/input/TouchControl.h"

namespace engine {

// A screen region whose horizontal drag is the "Mouse X" axis: the first finger that lands in
// it is locked to it, and each frame the axis is that finger's horizontal movement in the frame
// times `sensitivity` per window width (so a swipe turns the view alike on every screen size).
class SwipeArea : public TouchControl {
public:
    Vec2 zoneMin{0.5f, 0.f};  // normalised screen rectangle, origin top-left
    Vec2 zoneMax{1.f, 1.f};
    float sensitivity = 128.f;  // "Mouse X" for a drag across the whole window width

    SwipeArea() { priority = 0; }

    bool held() const { return fingerId_ != kNoFinger; }
    int fingerId() const { return fingerId_; }
    float frameDeltaPixels() const { return frameDelta_; }

    bool PointerDown(int id, Vec2 position) override;
    void PointerMove(int id, Vec2 position) override;
    void PointerUp(int id, Vec2 position) override;
    void PointerCancel(int id) override;
    float AxisValue(std::string_view name) const override;
    void EndFrame() override { frameDelta_ = 0.f; }

private:
    static constexpr int kNoFinger = -1000;
    int fingerId_ = kNoFinger;
    float lastX_ = 0.f;
    float frameDelta_ = 0.f;  // window pixels moved this frame
};

}  // namespace engine
