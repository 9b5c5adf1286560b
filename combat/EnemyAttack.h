#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine
class Enemy;
class PlayerController;

// An AI fighter's melee strike, on the first child of the fighter next to its attack trigger.
// Only attackers strike (CanAttack): a defending player and defender AI fighters (not hidden)
// that touch the trigger are collected and start a strike, which shows itself for the challenge
// tier's wind-up (the swing, the marker over the fighter, its arrow at the screen's edge, and a
// sound when the player is in reach) and then knocks out all collected still in reach. One who
// steps out in time, or knocks the Zorbul out first, is spared.
class EnemyAttack : public engine::Component {
public:
    engine::Ref<engine::Animator> Ani;
    bool isAttacking = false;
    engine::Ref<PlayerController> PC;
    std::vector<engine::Ref<Enemy>> Enemies;
    bool CanAttack = false;
    // Shown over the fighter while its strike winds up; optional.
    engine::Ref<engine::GameObject> WindUpMarker;

    int EnemyIndex(int x) const;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine DoAttack();
};
