/*
 * Each LateUpdate asks for the top rig, starts a blend if it differs from the last one, and writes
 * a mix of the stored starting pose and the rig's current pose to its own transform.
 */
#include "engine/render/RigDriver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraRig.h"

namespace engine {

void RigDriver::OnEnable() {
    // The next LateUpdate starts a blend from wherever the camera is now.
    current_.reset();
}

void RigDriver::StartBlend(CameraRig* to) {
    fromPosition_ = transform().position();
    fromRotation_ = transform().rotation();
    blendElapsed_ = 0.f;
    current_ = to;
}

void RigDriver::LateUpdate() {
    CameraRig* top = CameraRig::Top();
    if (!top) {
        current_.reset();
        return;
    }
    if (top != current_.get()) StartBlend(top);
    // The pose must be refreshed before it is read below, as the rig may move during the blend.
    top->UpdatePose();
    blendElapsed_ += Time::deltaTime();
    float s = 1.f;
    if (blendTime > 0.f) {
        const float t = std::clamp(blendElapsed_ / blendTime, 0.f, 1.f);
        // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, and the speed is zero at both ends.
        s = t * t * (3.f - 2.f * t);
    }
    const Vec3 pos = glm::mix(fromPosition_, top->position(), s);
    const Quat rot = glm::slerp(fromRotation_, top->rotation(), s);
    transform().SetPositionAndRotation(pos, glm::normalize(rot));
}

}  // namespace engine
