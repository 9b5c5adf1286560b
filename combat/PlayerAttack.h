#pragma once

#include <vector>

#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class HitButton;
}  // namespace engine
class Enemy;

// The player's melee strike. Opponents that touch the attack trigger are collected and start
// a strike at once; 0.4 s later every opponent still collected dies together. The hit button
// starts a strike too. A knocked-out player starts none and takes nobody in (a strike swung
// before the knock-out still lands). At creation it takes the player's team and puts the
// character's body and strike on that side's BattleLayers.
class PlayerAttack : public engine::Component {
public:
    engine::Ref<engine::Animator> Ani;
    bool isAttacking = false;
    teamtype Team = teamtype::isAttacker;
    std::vector<engine::Ref<Enemy>> Enemies;

    static constexpr double kStrikeDelay = 0.4;
    // From the swing to the blow for this fighter (its ATTACK stat).
    double strikeDelay = kStrikeDelay;

    // Starts a strike unless one is under way.
    void Attack();
    void ZorbulTriggerEnter(Enemy& E);
    void CameraManTriggerEnter(Enemy& E);
    // Position in Enemies of the first fighter with this id, or -1.
    int EnemyIndex(int x) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine AttackCo();
    bool Standing() const;

    engine::Ref<engine::HitButton> hitButton_;
    engine::Event<>::Id hitHandler_ = 0;
};
