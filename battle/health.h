#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A breakable box: the player running into it sets off a burst from the "Explosion" pool and
// hears "BoxHit"; the box is gone. It changes nothing else (a battle has no hit points).
class health : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    // Where the burst sits, in the box's own space (so turned and scaled with the box), before
    // it is let go.
    static constexpr engine::Vec3 kEffectOffset{-0.5f, 1.5f, 16.25f};
};
