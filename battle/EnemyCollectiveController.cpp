/*
 * Fills the level's spawn points with AI fighters over time and turns their deaths into the
 * player's win. SpawnEnemies starts a routine that clones one fighter per interval, gives it its
 * team and raises that side's count. Enemy::Death later lowers the same count, and the step from
 * one to zero on the side facing the player calls GameManager::LvlComplete.
 */
#include "battle/EnemyCollectiveController.h"

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "data/EnemyCardList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

void EnemyCollectiveController::Awake() {
    Instance = this;
}

void EnemyCollectiveController::SpawnEnemies(const std::vector<SpawnPoint>& SpawnPos) {
    StartRoutine(SpawnENemiesCo(SpawnPos));
}

// The points are taken by value because the routine runs on across many waits, when the caller's
// list may be gone.
engine::Routine EnemyCollectiveController::SpawnENemiesCo(std::vector<SpawnPoint> SpawnPos) {
    const int L = static_cast<int>(SpawnPos.size());
    // Ten points give D = 6: slots 1 to 5 become defenders and 6 to 9 attackers, while the bar
    // opens at 6 against 4, slot 0 included.
    const int D = 2 * L / 3;
    if (UIManager::Instance)
        UIManager::Instance->UpdateObjectiveBar(static_cast<float>(D), static_cast<float>(L - D));
    if (!TemplateList) {
        engine::Log::Error("EnemyCollectiveController: no fighter templates");
        co_return;
    }
    for (int j = 1; j < L; ++j) {
        const bool defender = j < D;
        const engine::Template& tmpl =
            defender ? TemplateList->GetTVenemy() : TemplateList->GetZorbulenemy();
        co_await engine::Wait(kSpawnInterval);
        engine::GameObject& clone =
            engine::Instantiate(tmpl, SpawnPos[j].position, SpawnPos[j].rotation);
        Enemy* enemy = clone.GetComponent<Enemy>();
        if (!enemy) {
            // Never counted: a fighter that cannot die must not hold the win back.
            engine::Log::Error("fighter template '" + tmpl.name + "' has no Enemy on its root");
            continue;
        }
        if (defender) {
            enemy->SetTeam(j, teamtype::isDefender);
            ++Defender;
        } else {
            enemy->SetTeam(j, teamtype::isAttacker);
            ++Attacker;
        }
    }
}

void EnemyCollectiveController::DefenderKilled() {
    // The count before the decrement is tested, so the death that takes it from 1 to 0 wins and a
    // further call does not.
    const int before = Defender--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isAttacker) gm->LvlComplete();
    if (UIManager::Instance)
        UIManager::Instance->UpdateObjectiveBar(static_cast<float>(Defender),
                                                static_cast<float>(Attacker));
}

void EnemyCollectiveController::AttackerKilled() {
    const int before = Attacker--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isDefender) gm->LvlComplete();
}
