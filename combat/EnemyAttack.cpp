/*
 * Collects targets as they touch the trigger and runs one strike at a time as a routine, which
 * waits and then knocks out whoever is still collected. PC and Enemies are the shared state: the
 * enter and exit callbacks keep changing them during the wait, and their content afterwards
 * decides who is hit. CanAttack is tested both on contact and after the wait.
 */
#include "combat/EnemyAttack.h"

#include "battle/BattleDifficulty.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/InvisiblePlayer.h"
#include "battle/PlayerController.h"
#include "combat/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void EnemyAttack::Start() {
    Ani = GetComponent<engine::Animator>();
}

void EnemyAttack::OnTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->_isGameRunning || !CanAttack) return;
    engine::GameObject& body = other.gameObject();
    const bool invisible = InvisiblePlayer::Instance && InvisiblePlayer::Instance->isInVisible;
    if (body.CompareTag("Player") && gm->PlayerTeam == teamtype::isDefender && !invisible) {
        PlayerController* pc = body.GetComponentInParent<PlayerController>();
        if (pc && pc->isProtected()) return;  // just revived
        PC = pc;
    } else if (body.CompareTag("Enemy")) {
        Enemy* E = body.GetComponent<Enemy>();
        if (!E || E->hidden()) return;
        // A teammate is not collected, but touching one still swings.
        if (E->Team == teamtype::isDefender) Enemies.emplace_back(*E);
    } else {
        // Also reached by a "Player" body that is invisible or not defending: it starts no swing.
        return;
    }
    // Someone touching the trigger during a swing joins that strike and gets only the rest of its
    // wind-up.
    if (!isAttacking) StartRoutine(DoAttack());
}

void EnemyAttack::OnTriggerExit(engine::Collider& other) {
    if (!CanAttack) return;
    engine::GameObject& body = other.gameObject();
    if (body.CompareTag("Player")) {
        PC.reset();
    } else if (body.CompareTag("Enemy")) {
        Enemy* E = body.GetComponent<Enemy>();
        if (!E) return;
        const int i = EnemyIndex(E->id);
        // EnemyIndex skips dead references, so Enemies[i] can be used once i is not -1.
        if (i >= 0 && Enemies[i]->Team == teamtype::isDefender) Enemies.erase(Enemies.begin() + i);
    }
}

engine::Routine EnemyAttack::DoAttack() {
    isAttacking = true;
    if (Ani) Ani->SetTrigger("Attack");
    if (WindUpMarker) WindUpMarker->SetActive(true);
    // The player hears the one coming for it.
    if (PC && AudioManager::instance) AudioManager::instance->PlaySound("ToiletAttack");
    co_await engine::Wait(BattleDifficulty::Tier().windUp);
    if (WindUpMarker) WindUpMarker->SetActive(false);
    // Knocked out while swinging: the strike never lands.
    if (!CanAttack) {
        PC.reset();
        Enemies.clear();
        // Without this reset OnTriggerEnter would never start another strike.
        isAttacking = false;
        co_return;
    }
    if (PC) {
        PlayerController* victim = PC.get();
        PC.reset();
        // Asked again because protection may have begun during the wind-up.
        if (!victim->isProtected()) victim->Die();
    }
    // Iterates over a copy, so a change to Enemies while a victim's Death runs cannot invalidate
    // the loop.
    const std::vector<engine::Ref<Enemy>> victims = Enemies;
    for (const auto& victim : victims)
        if (victim) victim->Death();
    Enemies.clear();
    isAttacking = false;
}

int EnemyAttack::EnemyIndex(int x) const {
    for (size_t i = 0; i < Enemies.size(); ++i)
        if (Enemies[i] && Enemies[i]->id == x) return static_cast<int>(i);
    return -1;
}
