#pragma once

#include "engine/core/Component.h"

// Brings a star (or any badge) in each time it is shown: it grows from nothing past its size
// and settles, turning in from a small tilt, over `duration` seconds of game time.
class StarPop : public engine::Component {
public:
    float duration = 0.35f;
    float overshoot = 3.f;  // back-out constant: 1.7 peaks 10% past full size, 3 peaks 25%
    float spinDegrees = -35.f;

    // Scale factor and turn (degrees) at normalised time t.
    static float ScaleAt(float t, float overshoot);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);

    engine::Vec3 restScale_{1.f};
    engine::Vec3 restEuler_{0.f};
    float elapsed_ = 0.f;
    bool playing_ = false;
};
