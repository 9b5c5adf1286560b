#pragma once

#include <vector>

#include "data/SpawnPoint.h"
#include "data/teamtype.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct EnemyCardList;

// Clones the AI fighters of both teams onto the level's spawn points and counts the living
// ones of each side; the last AI fighter of the side facing the player dying wins the battle.
//
// Team layout for L spawn points, D = 2L/3 (integer division): slot 0 is the player's, slots
// 1..D-1 get camera-headed defenders, slots D..L-1 Zorbul attackers; one clone every 0.1 s of
// game time, defenders first. A player who defends also meets the challenge tier's
// reinforcements: more Zorbuls that come one by one after the start, onto the attackers' spawn
// points; the battle is won only once they have all come and fallen (with none left standing,
// the next one comes sooner).
class EnemyCollectiveController : public engine::Component {
public:
    const EnemyCardList* TemplateList = nullptr;
    int Defender = 0;
    int Attacker = 0;
    static inline engine::Ref<EnemyCollectiveController> Instance;

    static constexpr double kSpawnInterval = 0.1;

    void SpawnEnemies(const std::vector<SpawnPoint>& SpawnPos);
    void DefenderKilled();
    void AttackerKilled();
    // Shows on the objective bar the fighters standing on each side: the AI ones counted alive
    // or still to come, and the player on its own side unless knocked out. Called after every
    // death and revive.
    void ShowStanding() const;

    // Zorbuls still to come.
    int reinforcementsLeft() const { return reinforcementsLeft_; }

    void Awake() override;

private:
    engine::Routine SpawnENemiesCo(std::vector<SpawnPoint> SpawnPos);
    engine::Routine ReinforceCo(std::vector<SpawnPoint> SpawnPos, int firstSlot);
    void Spawn(const SpawnPoint& at, int id, teamtype team);

    int defendersToCome_ = 0;
    int attackersToCome_ = 0;
    int reinforcementsLeft_ = 0;
    bool hurry_ = false;
};
