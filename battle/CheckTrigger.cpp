#include "battle/CheckTrigger.h"

#include "battle/Enemy.h"
#include "battle/EnemyController.h"
#include "battle/GameManager.h"
#include "combat/Redirector.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void CheckTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->ActivePlayer && gm->outcome() == GameManager::Outcome::Undecided)
            gm->LvlFailed(EndReason::OutOfBounds);
        GameManager::gameEnd.Raise();
    } else if (go.CompareTag("Enemy")) {
        // A fighter without a Redirector is a template fault; it still loses the collider.
        if (Redirector* r = go.GetComponentInParent<Redirector>())
            GameManager::OnDie.Raise(r->enemyController.get());
        other.SetEnabled(false);
        // Fallen out of the arena (into a pit whose plate dropped away): knocked out.
        if (Enemy* e = go.GetComponentInParent<Enemy>(); e && e->alive) e->Death();
    } else if (go.CompareTag("Ball")) {
        go.SetActive(false);
    }
}
