#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Turns a model on show slowly about the vertical axis, so every side of it (and what it
// wears) comes round. Game time: it stands still while the game is paused.
class Turntable : public engine::Component {
public:
    float degreesPerSecond = 24.f;

    void Update() override {
        yaw_ += engine::Time::deltaTime() * degreesPerSecond;
        if (yaw_ >= 360.f) yaw_ -= 360.f;
        transform().SetLocalRotation(engine::QuatYaw(yaw_));
    }

private:
    float yaw_ = 0.f;
};
