/*
 * Poses a virtual camera from its follow and look-at targets and picks which enabled rig is on
 * show. UpdatePose does the work, at most once a frame, and LateUpdate merely triggers it. Top()
 * ranks the rigs that OnEnable and OnDisable add to and remove from a static list.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void CameraRig::SetFollow(Transform* target) {
    follow_ = target ? Ref<GameObject>(&target->gameObject()) : Ref<GameObject>();
    placed_ = false;
}

void CameraRig::SetLookAt(Transform* target) {
    lookAt_ = target ? Ref<GameObject>(&target->gameObject()) : Ref<GameObject>();
}

Transform* CameraRig::follow() const {
    GameObject* go = follow_.get();
    return go ? &go->transform() : nullptr;
}

Transform* CameraRig::lookAt() const {
    GameObject* go = lookAt_.get();
    return go ? &go->transform() : nullptr;
}

Vec3 CameraRig::position() const {
    return transform().position();
}

Quat CameraRig::rotation() const {
    return transform().rotation();
}

void CameraRig::UpdatePose() {
    if (updatedFrame_ == Time::frameCount()) return;
    updatedFrame_ = Time::frameCount();
    Transform& self = transform();
    if (Transform* target = follow()) {
        const Vec3 offset =
            offsetInTargetYaw ? QuatYaw(YawOf(target->forward())) * followOffset : followOffset;
        const Vec3 wanted = target->position() + offset;
        Vec3 pos = wanted;
        // The first placement after SetFollow or OnEnable snaps rather than gliding in from an old
        // spot. With damping 0.5 and a 0.1 s frame, k = 1 - e^-0.6, about 0.45.
        if (followDamping > 0.f && placed_) {
            // Frame-rate independent: the gap shrinks to 5% after `followDamping` seconds.
            const float k = 1.f - std::exp(-3.f * Time::deltaTime() / followDamping);
            pos = glm::mix(self.position(), wanted, k);
        }
        self.SetPosition(pos);
        placed_ = true;
    }
    // Aims after the move, so the rotation fits this frame's position.
    if (Transform* target = lookAt()) self.LookAt(target->position() + lookAtOffset);
}

CameraRig* CameraRig::Top() {
    CameraRig* best = nullptr;
    for (CameraRig* r : rigs_) {
        // Orders come from a counter that rises on each enable, so equal priorities still give one
        // winner.
        if (!best || r->priority > best->priority ||
            (r->priority == best->priority && r->enabledOrder_ > best->enabledOrder_))
            best = r;
    }
    return best;
}

void CameraRig::OnEnable() {
    enabledOrder_ = ++enableCounter_;
    // Forgets the last update, so a rig enabled again within the same frame can be posed anew.
    updatedFrame_ = -1;
    placed_ = false;
    rigs_.push_back(this);
}

void CameraRig::OnDisable() {
    std::erase(rigs_, this);
}

void CameraRig::LateUpdate() {
    UpdatePose();
}

}  // namespace engine
