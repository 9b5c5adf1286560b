#include "battle/EnemyCollectiveController.h"

#include <algorithm>

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/PlayerController.h"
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

engine::Routine EnemyCollectiveController::SpawnENemiesCo(std::vector<SpawnPoint> SpawnPos) {
    const int L = static_cast<int>(SpawnPos.size());
    const int D = 2 * L / 3;
    if (!TemplateList) {
        engine::Log::Error("EnemyCollectiveController: no fighter templates");
        ShowStanding();
        co_return;
    }
    // The bar shows the teams as they will stand from the start, not as they trickle in.
    defendersToCome_ = std::max(0, D - 1);
    attackersToCome_ = L - std::max(1, D);
    ShowStanding();
    for (int j = 1; j < L; ++j) {
        const bool defender = j < D;
        const engine::Template& tmpl =
            defender ? TemplateList->GetTVenemy() : TemplateList->GetZorbulenemy();
        co_await engine::Wait(kSpawnInterval);
        --(defender ? defendersToCome_ : attackersToCome_);
        engine::GameObject& clone =
            engine::Instantiate(tmpl, SpawnPos[j].position, SpawnPos[j].rotation);
        Enemy* enemy = clone.GetComponent<Enemy>();
        if (!enemy) {
            // Never counted: a fighter that cannot die must not hold the win back.
            engine::Log::Error("fighter template '" + tmpl.name + "' has no Enemy on its root");
            ShowStanding();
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
    const int before = Defender--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isAttacker) gm->LvlComplete();
    ShowStanding();
}

void EnemyCollectiveController::AttackerKilled() {
    const int before = Attacker--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isDefender) gm->LvlComplete();
    ShowStanding();
}

void EnemyCollectiveController::ShowStanding() const {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    int defenders = Defender + defendersToCome_;
    int attackers = Attacker + attackersToCome_;
    const GameManager* gm = GameManager::Instance.get();
    const PlayerController* player =
        gm && gm->ActivePlayer ? gm->ActivePlayer->GetComponent<PlayerController>() : nullptr;
    if (player && player->alive) ++(gm->PlayerTeam == teamtype::isDefender ? defenders : attackers);
    ui->UpdateObjectiveBar(static_cast<float>(std::max(0, defenders)),
                           static_cast<float>(std::max(0, attackers)));
}
