#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

// Makes a prop with a rigid body hop now and then: a nearly vertical impulse of `jumpForce`
// (tilted at most about 8 degrees) at random intervals between the two bounds, in game time,
// for as long as its object is active.
class RandomJumping : public engine::Component {
public:
    float jumpForce = 5.f;
    float jumpIntervalMin = 1.f;  // seconds
    float jumpIntervalMax = 3.f;
    engine::Ref<engine::Rigidbody> rb;
    float nextJumpTime = 0.f;  // game time of the next hop

    void Start() override;
    void Update() override;

private:
    void Jump();
};
