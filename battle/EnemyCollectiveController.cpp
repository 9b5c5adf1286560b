/*
 * Fills the arena in two stages, an opening wave and then reinforcements, and turns fighters'
 * deaths into the win. SpawnEnemies needs GameManager::PlayerTeam already set, since the wave
 * reads it to decide whether reinforcements come at all. Each fighter moves from a still-to-come
 * counter to a living one through Spawn, and Enemy::Death takes it off again. ShowStanding adds
 * both kinds of counter, so an arrival leaves the bar unchanged and only a death, a revive or a
 * failed spawn moves it.
 */
#include "battle/EnemyCollectiveController.h"

#include <algorithm>

#include "battle/BattleDifficulty.h"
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

// The points are taken by value because the routine outlives the call that started it and reads
// them after each wait.
engine::Routine EnemyCollectiveController::SpawnENemiesCo(std::vector<SpawnPoint> SpawnPos) {
    const int L = static_cast<int>(SpawnPos.size());
    const int D = 2 * L / 3;
    const GameManager* gm = GameManager::Instance.get();
    // L > D also guarantees ReinforceCo at least one attacker slot; without it the modulo there
    // would divide by zero.
    reinforcementsLeft_ = gm && gm->PlayerTeam == teamtype::isDefender && L > D
                              ? BattleDifficulty::Tier().reinforcements
                              : 0;
    if (!TemplateList) {
        engine::Log::Error("EnemyCollectiveController: no fighter templates");
        reinforcementsLeft_ = 0;
        ShowStanding();
        co_return;
    }
    // The bar shows the teams as they will stand from the start, not as they trickle in.
    defendersToCome_ = std::max(0, D - 1);
    // With L = 10, D is 6: five defenders in slots 1 to 5 and four attackers in 6 to 9. The max
    // keeps slot 0 out of the count when L is 1 and D is 0.
    attackersToCome_ = L - std::max(1, D);
    ShowStanding();
    for (int j = 1; j < L; ++j) {
        co_await engine::Wait(kSpawnInterval);
        const bool defender = j < D;
        --(defender ? defendersToCome_ : attackersToCome_);
        Spawn(SpawnPos[j], j, defender ? teamtype::isDefender : teamtype::isAttacker);
    }
    if (reinforcementsLeft_ > 0) StartRoutine(ReinforceCo(std::move(SpawnPos), D));
}

engine::Routine EnemyCollectiveController::ReinforceCo(std::vector<SpawnPoint> SpawnPos,
                                                       int firstSlot) {
    const int L = static_cast<int>(SpawnPos.size());
    constexpr double kLook = 0.1;
    // With L = 10 and firstSlot = 6, k = 0 to 3 use slots 6 to 9 and k = 4 returns to slot 6, with
    // ids running 10, 11, 12 and on.
    for (int k = 0; reinforcementsLeft_ > 0; ++k) {
        // Counted on the live clock: nobody comes while the revive offer is up.
        double waited = 0.0;
        const ChallengeTier& tier = BattleDifficulty::Tier();
        // The limit is worked out afresh at each look, so hurry_ raised in mid-wait shortens the
        // wait already running, and the time already waited still counts.
        while (waited <
               (hurry_ ? std::min(tier.arriveEvery, tier.arriveWhenClear) : tier.arriveEvery)) {
            co_await engine::Wait(kLook);
            const GameManager* gm = GameManager::Instance.get();
            if (!gm || gm->outcome() != GameManager::Outcome::Undecided) co_return;
            if (gm->_isGameRunning) waited += kLook;
        }
        hurry_ = false;
        --reinforcementsLeft_;
        // Round the attackers' spawn points, each with an id of its own past the level's slots.
        Spawn(SpawnPos[firstSlot + k % (L - firstSlot)], L + k, teamtype::isAttacker);
    }
}

void EnemyCollectiveController::Spawn(const SpawnPoint& at, int id, teamtype team) {
    const bool defender = team == teamtype::isDefender;
    const engine::Template& tmpl =
        defender ? TemplateList->GetTVenemy() : TemplateList->GetZorbulenemy();
    engine::GameObject& clone = engine::Instantiate(tmpl, at.position, at.rotation);
    Enemy* enemy = clone.GetComponent<Enemy>();
    if (!enemy) {
        // Never counted: a fighter that cannot die must not hold the win back.
        engine::Log::Error("fighter template '" + tmpl.name + "' has no Enemy on its root");
        ShowStanding();
        return;
    }
    enemy->SetTeam(id, team);
    ++(defender ? Defender : Attacker);
}

void EnemyCollectiveController::DefenderKilled() {
    // Lowered before LvlComplete, because GameManager::Decide copies the living counts into the
    // battle's result.
    const int before = Defender--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isAttacker) gm->LvlComplete();
    ShowStanding();
}

void EnemyCollectiveController::AttackerKilled() {
    const int before = Attacker--;
    GameManager* gm = GameManager::Instance.get();
    if (before == 1 && gm && gm->PlayerTeam == teamtype::isDefender) {
        // None left standing: the next reinforcement comes sooner, and the win waits for it.
        if (reinforcementsLeft_ > 0)
            hurry_ = true;
        else
            gm->LvlComplete();
    }
    ShowStanding();
}

void EnemyCollectiveController::ShowStanding() const {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    int defenders = Defender + defendersToCome_;
    int attackers = Attacker + attackersToCome_ + reinforcementsLeft_;
    const GameManager* gm = GameManager::Instance.get();
    const PlayerController* player =
        gm && gm->ActivePlayer ? gm->ActivePlayer->GetComponent<PlayerController>() : nullptr;
    // The player is in neither counter, so it is added here; a non-null player implies a non-null
    // gm.
    if (player && player->alive) ++(gm->PlayerTeam == teamtype::isDefender ? defenders : attackers);
    // An empty spawn list leaves attackersToCome_ at -1, hence the floor at zero.
    ui->UpdateObjectiveBar(static_cast<float>(std::max(0, defenders)),
                           static_cast<float>(std::max(0, attackers)));
}
