#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A follow camera rig: a virtual camera that frames a target. It places its own Transform at
// the follow target plus `followOffset` (turned with the target's yaw when
// `offsetInTargetYaw`), and turns it toward the look-at target; with no follow target it stays
// where it is put, with no look-at target it keeps its own rotation. A rig counts while its
// object is active and the component enabled; the main camera's RigDriver shows the one with
// the highest priority (the most recently enabled among equals).
class CameraRig : public Component {
public:
    int priority = 10;
    Vec3 followOffset{0.f, 3.f, -6.f};
    bool offsetInTargetYaw = true;
    Vec3 lookAtOffset{0.f, 1.f, 0.f};  // aim this far above the look-at target's origin
    float followDamping = 0.f;         // seconds to close most of a gap; 0 snaps

    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* follow() const;
    Transform* lookAt() const;

    // Moves the rig to where it frames its targets now. Runs once per frame whoever asks first
    // (its own LateUpdate or the driver), so the driver never reads a stale pose.
    void UpdatePose();
    Vec3 position() const;
    Quat rotation() const;

    // The rig the driver should show now, or null.
    static CameraRig* Top();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    long updatedFrame_ = -1;
    bool placed_ = false;
    std::uint64_t enabledOrder_ = 0;
    static inline std::uint64_t enableCounter_ = 0;
    static inline std::vector<CameraRig*> rigs_;
};

}  // namespace engine
