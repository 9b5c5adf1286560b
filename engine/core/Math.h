#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/SameMath.h"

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
// The rotations below are glm's formulas over SameMath, so they are the same on every C library.
// Rotation from Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
inline Quat QuatFromEuler(Vec3 degrees) {
    const Vec3 half = glm::radians(degrees) * 0.5f;
    Vec3 s, c;
    for (int i = 0; i < 3; ++i)
        SameMath::SinCos(half[i], s[i], c[i]);
    return Quat(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
}
inline Vec3 EulerDegrees(const Quat& q) {
    const float py = 2.f * (q.y * q.z + q.w * q.x);
    const float px = q.w * q.w - q.x * q.x - q.y * q.y + q.z * q.z;
    const bool gimbal = std::abs(px) < 1e-7f && std::abs(py) < 1e-7f;
    const float pitch = gimbal ? 2.f * SameMath::Atan2(q.x, q.w) : SameMath::Atan2(py, px);
    const float yaw = SameMath::Asin(-2.f * (q.x * q.z - q.w * q.y));
    const float ry = 2.f * (q.x * q.y + q.w * q.z);
    const float rx = q.w * q.w + q.x * q.x - q.y * q.y - q.z * q.z;
    const float roll = std::abs(rx) < 1e-7f && std::abs(ry) < 1e-7f ? 0.f : SameMath::Atan2(ry, rx);
    return glm::degrees(Vec3(pitch, yaw, roll));
}
// Rotation by `radians` about the unit vector `axis`.
inline Quat QuatAxis(float radians, Vec3 axis) {
    float s, c;
    SameMath::SinCos(radians * 0.5f, s, c);
    return Quat(c, axis * s);
}
// The shortest turn from a to b, `t` of the way, as glm::slerp turns it.
inline Quat Slerp(const Quat& a, const Quat& b, float t) {
    Quat z = b;
    float c = glm::dot(a, b);
    if (c < 0.f) {
        z = -b;
        c = -c;
    }
    if (c > 1.f - std::numeric_limits<float>::epsilon())
        return Quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                    glm::mix(a.z, z.z, t));
    const float angle = SameMath::Acos(c);
    return (SameMath::Sin((1.f - t) * angle) * a + SameMath::Sin(t * angle) * z) /
           SameMath::Sin(angle);
}
inline Quat QuatYaw(float degrees) {
    return QuatAxis(glm::radians(degrees), kUp);
}
// Yaw, in degrees, of the horizontal direction `dir` measured from +Z toward +X.
inline float YawOf(Vec3 dir) {
    return glm::degrees(SameMath::Atan2(dir.x, dir.z));
}
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace engine
