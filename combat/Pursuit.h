#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}
class Enemy;

// The Hard difficulty's will of an AI fighter; at Normal it does nothing. An attacker that
// sees a defender (the player or an AI one, not hidden, within sight and with no wall between)
// chases the nearest; a defender with a Zorbul close by runs the other way. While it steers,
// the fighter's own roaming (WanderState or AIMovement on the same object) is paused, and it
// is handed back once there is nothing to chase or flee. Strikes are left to the attack
// trigger, as at Normal.
class Pursuit : public engine::Component {
public:
    static constexpr float kSightRange = 16.f;
    static constexpr float kFleeRange = 9.f;
    static constexpr float kFleeDistance = 8.f;
    static constexpr float kEyeHeight = 1.2f;
    static constexpr double kThinkEvery = 0.25;  // seconds of game time between decisions

    bool steering() const { return steering_; }

    void Start() override;
    void Update() override;

private:
    void Think();
    bool Chase();
    bool Flee();
    void Head(engine::Vec3 to);
    bool InSight(engine::Vec3 from, engine::Vec3 to) const;
    void Roam(bool on);

    engine::Ref<Enemy> self_;
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::Component> roam_;
    double nextThink_ = 0.0;
    bool steering_ = false;
};
