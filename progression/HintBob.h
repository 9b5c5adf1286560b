#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Bobs a first-run hint (the pointing hand) up and down over what it points at, so it reads as
// "tap here" and not as part of the screen. Real time: it keeps moving whatever the time scale.
class HintBob : public engine::Component {
public:
    float height = 18.f;  // reference pixels of the swing
    float period = 0.9f;  // seconds of one swing

    void Awake() override;
    void Update() override;

private:
    engine::Vec2 rest_{0.f};
    double phase_ = 0.0;
};
