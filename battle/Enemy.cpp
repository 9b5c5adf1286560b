#include "battle/Enemy.h"

#include "battle/BattleLayers.h"
#include "battle/EnemyCollectiveController.h"
#include "battle/InvisiblePlayer.h"
#include "combat/AIMovement.h"
#include "combat/AudioManager.h"
#include "combat/EnemyAttack.h"
#include "combat/StateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void Enemy::Start() {
    _aimov = GetComponent<AIMovement>();
    StateMachine = GetComponent<::StateMachine>();
}

void Enemy::Update() {
    if (!alive || !_agent || !_agent->lostGround() || !_agent->isActiveAndEnabled()) return;
    _agent->SetEnabled(false);
    // Free to tip as well: one standing half over the next plate topples in rather than
    // balancing on the edge.
    if (_parentRigiBody) _parentRigiBody->SetKinematic(false);
}

bool Enemy::hidden() const {
    const auto* hide = GetComponent<InvisiblePlayer>();
    return hide && hide->isInVisible;
}

bool Enemy::windingUp() const {
    const engine::Transform& root = transform().root();
    if (!alive || root.childCount() == 0) return false;
    const auto* attack = root.GetChild(0)->gameObject().GetComponent<EnemyAttack>();
    return attack && attack->CanAttack && attack->isAttacking;
}

void Enemy::SetTeam(int x, teamtype _mode) {
    id = x;
    Team = _mode;
    engine::Transform& root = transform().root();
    root.gameObject().layer = BattleLayers::Body(Team);
    if (root.childCount() == 0) return;
    engine::GameObject& model = root.GetChild(0)->gameObject();
    auto* attack = model.GetComponent<EnemyAttack>();
    if (!attack) return;
    attack->CanAttack = Team == teamtype::isAttacker;
    // A fighter that never strikes carries no strike sphere (nothing would heed its contacts);
    // an attacker's meets every fighter.
    model.layer = BattleLayers::kZorbulSwing;
    for (engine::Collider* c : model.GetComponents<engine::Collider>())
        if (c->isTrigger) c->SetEnabled(attack->CanAttack);
}

void Enemy::Death() {
    if (!alive) return;
    engine::Log::Warning("Death");
    alive = false;
    // The strike trigger sits on the first child, not on the root: a corpse must not knock
    // out whoever walks onto it.
    engine::Transform& root = transform().root();
    if (root.childCount() > 0) {
        engine::GameObject& model = root.GetChild(0)->gameObject();
        if (auto* attack = model.GetComponent<EnemyAttack>()) attack->CanAttack = false;
        for (engine::Collider* c : model.GetComponents<engine::Collider>())
            if (c->isTrigger) c->SetEnabled(false);
    }
    if (_aimov) _aimov->SetEnabled(false);
    if (KillParticles) KillParticles->SetActive(true);
    if (AudioManager::instance) AudioManager::instance->PlaySound("Deaths");
    if (m_animator) m_animator->SetTrigger("Death");
    if (_agent) {
        _agent->Stop();
        if (auto* box = _agent->gameObject().GetComponent<engine::BoxCollider>())
            box->SetEnabled(false);
    }
    if (_parentRigiBody) _parentRigiBody->SetKinematic(true);
    if (auto* spawner = EnemyCollectiveController::Instance.get()) {
        if (Team == teamtype::isDefender)
            spawner->DefenderKilled();
        else
            spawner->AttackerKilled();
    }
}
