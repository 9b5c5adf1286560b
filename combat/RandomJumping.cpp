/*
 * Waits for a random moment, pushes the body upward and draws the next moment, starting with a
 * delay drawn in Start.
 */
#include "combat/RandomJumping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

using engine::Random;
using engine::Time;

void RandomJumping::Start() {
    rb = GetComponent<engine::Rigidbody>();
    nextJumpTime =
        static_cast<float>(Time::time()) + Random::Range(jumpIntervalMin, jumpIntervalMax);
}

void RandomJumping::Update() {
    if (Time::time() < nextJumpTime) return;
    Jump();
    // Counted from now and not from the moment that was due, so a long frame gives one hop, not a
    // burst.
    nextJumpTime =
        static_cast<float>(Time::time()) + Random::Range(jumpIntervalMin, jumpIntervalMax);
}

void RandomJumping::Jump() {
    const float a = Random::Range(-0.1f, 0.1f);
    const float b = Random::Range(-0.1f, 0.1f);
    // Normalizing keeps the impulse at exactly jumpForce whatever the tilt.
    const engine::Vec3 direction = glm::normalize(engine::Vec3{a, 1.f, b});
    // A prop without a body still keeps its rhythm; it just has nothing to push.
    if (engine::Rigidbody* body = rb.get())
        body->AddForce(direction * jumpForce, engine::ForceMode::Impulse);
}
