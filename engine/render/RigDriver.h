#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class CameraRig;

// Sits on the main camera. While enabled it hands the camera to the top CameraRig: when it is
// enabled, or when the top rig changes, it blends from the camera's pose at that moment to the
// rig's pose over `blendTime` seconds of game time (eased in and out), then tracks the rig
// exactly. With no rig active it leaves the camera where it is. Disabled, it does nothing, so
// other code may move the camera.
class RigDriver : public Component {
public:
    float blendTime = 1.f;

    CameraRig* activeRig() const { return current_.get(); }
    bool blending() const { return blendElapsed_ < blendTime && current_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void StartBlend(CameraRig* to);

    Ref<CameraRig> current_;
    Vec3 fromPosition_{0.f};
    Quat fromRotation_{QuatIdentity()};
    float blendElapsed_ = 0.f;
};

}  // namespace engine
