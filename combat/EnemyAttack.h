#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class Enemy;
class PlayerController;

// An AI fighter's melee strike, on the first child of the fighter next to its attack trigger.
// Only attackers strike (CanAttack): a defending player and defender AI fighters that touch the
// trigger are collected and start a strike; 0.1 s later all collected die.
class EnemyAttack : public engine::Component {
public:
    engine::Ref<engine::Animator> Ani;
    bool isAttacking = false;
    engine::Ref<PlayerController> PC;
    std::vector<engine::Ref<Enemy>> Enemies;
    bool CanAttack = false;

    static constexpr double kStrikeDelay = 0.1;

    int EnemyIndex(int x) const;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine DoAttack();
};
