/*
 * Keeps the enabled cameras in one static list and turns a camera's pose and lens fields into
 * matrices. OnEnable and OnDisable maintain the list in enable order, which main() searches.
 * WorldToViewportPoint chains both matrices.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void Camera::OnEnable() {
    cameras_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(cameras_, this);
}

Mat4 Camera::viewMatrix() const {
    // The inverse of the camera's pose, ignoring scale: view space looks down +Z.
    const Transform& t = transform();
    const Mat4 pose = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Degenerate inputs would break the projection, so each is forced into range: nearClip 0.1
    // with farClip 0.05 gives a far plane at 0.2.
    const float a = aspect > 1e-4f ? aspect : 1.f;
    const float fov = std::clamp(fieldOfView, 1.f, 170.f);
    const float nearZ = std::max(nearClip, 1e-3f);
    const float farZ = std::max(farClip, nearZ * 2.f);
    return glm::perspectiveLH_NO(glm::radians(fov), a, nearZ, farZ);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.f);
    const Vec4 clip = projectionMatrix(aspect) * view;
    // For a point level with the camera w, which equals view.z here, is near 0; the centre stands
    // in for an unbounded quotient.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

}  // namespace engine
