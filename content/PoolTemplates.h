#pragma once

#include <vector>

#include "combat/Q_ObjectPooler.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

namespace content {

// What the battle scene's pools hold, and the pooler that holds them:
//   "ball"       the launcher's ball: a striped 0.7 m ball (tag "Ball", 2 kg rigid body)
//   "Explosion"  the box's burst: sparks, a flash and dust
//   "CoinsTick"  the coin's sparkle: a gold fountain and a ring of glints
// Every copy puts itself away (destroyMe) once its show is over, so the rings stay fresh.
class PoolTemplates {
public:
    static constexpr int kBalls = 8;       // 16 s of launching before a ball comes round again
    static constexpr int kExplosions = 4;  // more than the boxes of any level
    static constexpr int kCoinTicks = 6;   // coins taken within a sparkle's 1.2 s
    static constexpr float kBallRadius = 0.35f;
    static constexpr float kBallMass = 2.f;

    static engine::Template Ball();
    static engine::Template Explosion();
    static engine::Template CoinsTick();
    // A one-off puff (the launcher's ballParticle): cloned, so it destroys itself when done.
    static engine::Template BallPuff();

    static std::vector<Q_ObjectPooler::Pool> BattlePools();
    // The pooler object of the battle scene with BattlePools(); its copies are made before its
    // first frame.
    static Q_ObjectPooler& BuildPooler(engine::Transform* parent = nullptr);
};

}  // namespace content
