#pragma once

#include "engine/core/Component.h"

// A coin lying in the arena: the player running into it sees a sparkle from the "CoinsTick"
// pool and hears "CoinPickUP"; the coin is gone. It pays nothing: a battle's coins come only
// from the win.
class coin : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    // Where the sparkle sits, in the coin's own space, before it is let go.
    static constexpr float kEffectHeight = 0.00671f;
};
