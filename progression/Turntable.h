#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SameMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Sways a model on show slowly about the vertical axis, so its sides (and what it wears) come
// into view while it keeps facing the viewer: the turn stays within `degrees` either side of
// facing, and each new model put on the spot starts square to the viewer. Game time: it
// stands still while the game is paused.
class Turntable : public engine::Component {
public:
    float degrees = 40.f;       // the widest turn either way; below 90 the back never shows
    float periodSeconds = 7.f;  // one sway right, left and back

    void Update() override {
        const auto& children = transform().children();
        engine::GameObject* newest = children.empty() ? nullptr : &children.back()->gameObject();
        if (newest != shown_.get()) {
            shown_ = newest;
            time_ = 0.f;
        } else {
            time_ = std::fmod(time_ + engine::Time::deltaTime(), periodSeconds);
        }
        transform().SetLocalRotation(engine::QuatYaw(yaw()));
    }

    float yaw() const {
        return degrees *
               engine::SameMath::Sin(2.f * std::numbers::pi_v<float> * time_ / periodSeconds);
    }

private:
    engine::Ref<engine::GameObject> shown_;
    float time_ = 0.f;
};
