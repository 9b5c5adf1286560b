#pragma once

#include "engine/core/Component.h"

// A turntable: spins its object about the vertical axis at 75 degrees per second, stepped with
// physics, so one turn takes 4.8 seconds. The angle drops to 0 (not by 360) once it passes
// 360, which makes the turn slightly longer than a full circle; the step is too small to see.
class Rotate : public engine::Component {
public:
    float y = 0.f;               // current angle, degrees
    float rotationSpeed = 75.f;  // degrees per second

    void Start() override;
    void FixedUpdate() override;
};
