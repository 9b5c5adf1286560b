#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step (mass matters)
    Acceleration,    // metres per second squared over the next step (mass ignored)
    Impulse,         // newton-seconds, a change of momentum now (mass matters)
    VelocityChange,  // metres per second, a change of velocity now (mass ignored)
};

}  // namespace engine
