#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The world is Y-up; a character's forward is +Z.
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

inline Quat QuatIdentity() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}
// Rotation from Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
inline Quat QuatFromEuler(Vec3 degrees) {
    return Quat(glm::radians(degrees));
}
inline Vec3 EulerDegrees(const Quat& q) {
    return glm::degrees(glm::eulerAngles(q));
}
inline Quat QuatYaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}
// Yaw, in degrees, of the horizontal direction `dir` measured from +Z toward +X.
inline float YawOf(Vec3 dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace engine
