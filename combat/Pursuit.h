#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}
class Enemy;
struct ChallengeTier;

// The will of an AI fighter, as far as the battle's challenge tier gives it one (on the first
// map at Normal the Zorbuls only roam). An attacker that sees a defender (the player or an AI
// one, not hidden, within the tier's sight and with no wall between) chases the nearest; AI
// Zorbuls on the player's own side see less far. A defender with a Zorbul within the tier's
// flight range runs the other way at the tier's flight speed, and one within its hiding range may
// turn invisible for a while (then no Zorbul sees or strikes it, and it has no arrow). While it
// steers, the fighter's own roaming (WanderState or AIMovement on the same object) is paused, and
// it is handed back once there is nothing to chase or flee. Strikes are left to the attack trigger.
class Pursuit : public engine::Component {
public:
    static constexpr float kFleeDistance = 8.f;
    static constexpr float kEyeHeight = 1.2f;
    static constexpr double kThinkEvery = 0.25;  // seconds of game time between decisions

    bool steering() const { return steering_; }

    void Start() override;
    void Update() override;

private:
    void Think();
    bool Chase(float sight);
    bool Flee(float range);
    void MaybeHide(const ChallengeTier& tier);
    void Head(engine::Vec3 to);
    bool InSight(engine::Vec3 from, engine::Vec3 to) const;
    void Roam(bool on);

    engine::Ref<Enemy> self_;
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::Component> roam_;
    double nextThink_ = 0.0;
    double nextHide_ = 0.0;
    float roamSpeed_ = 0.f;  // the agent's own pace, put back when the flight is over
    bool steering_ = false;
};
