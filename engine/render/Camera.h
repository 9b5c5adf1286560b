#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A perspective camera looking down its object's +Z. The renderer draws from `Camera::main()`:
// the first enabled camera on an active object tagged "MainCamera", or else the first enabled
// camera at all, or null when there is none (the renderer then draws only the sky).
class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 400.f;

    static Camera* main();
    static const std::vector<Camera*>& all() { return cameras_; }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // World point to viewport coordinates: x, y in 0..1 from the bottom left, z the distance
    // in front of the camera (negative: behind it).
    Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> cameras_;
};

}  // namespace engine
