#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// The ball launcher: from its first frame on, and for as long as it exists, it takes a ball
// from the "ball" pool at the cannon's muzzle every 2 seconds of game time and pushes it along
// the cannon's forward with a force of `x` over the next physics step. It fires whether or not
// the battle is live, and not while the game is paused.
class Ballpooling : public engine::Component {
public:
    engine::Ref<engine::Transform> Canon;
    engine::Template ballParticle;
    engine::Ref<engine::Rigidbody> rb;
    float x = 0.f;

    static constexpr double kInterval = 2.0;

    // Clones the ball effect at `point`, unturned.
    void BallPar(engine::Vec3 point);

    void Start() override;

private:
    engine::Routine Fire();
};
