#pragma once

#include "engine/core/Component.h"

// The speed orb: the player running into it gets the battle controller's speed boost, and the
// orb is gone for the rest of the battle.
class SpeedBall : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
