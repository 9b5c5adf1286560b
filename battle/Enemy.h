#pragma once

#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine
class AIMovement;
class StateMachine;

// An AI fighter: its team, its spawn slot and its death. Sits on the fighter's root, whose
// colliders are tagged "Enemy".
class Enemy : public engine::Component {
public:
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<AIMovement> _aimov;
    engine::Ref<engine::Rigidbody> _parentRigiBody;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::GameObject> KillParticles;
    engine::Ref<::StateMachine> StateMachine;
    int id = 0;
    teamtype Team = teamtype::isAttacker;
    // False from the first death on: the bot, the HUD and the strikes ask this, never the body.
    bool alive = true;

    // Gives the fighter its slot and team; only attackers may strike (a defender's strike
    // sphere is switched off). Puts the body and the strike on the team's BattleLayers.
    void SetTeam(int x, teamtype _mode);
    // Turned invisible (an AI defender's hiding): Zorbuls neither see nor strike it.
    bool hidden() const;
    // Its strike is showing itself and has not landed yet.
    bool windingUp() const;
    // Stops, shows the death, disarms the corpse and counts the fighter dead for its team. A
    // fighter dies once: a second strike on the corpse does nothing.
    void Death();

    void Start() override;
    // The floor under it dropped away (its agent lost its ground): it falls as a body, out of
    // the agent's hands, until the boundary below knocks it out.
    void Update() override;
};
