#pragma once

#include "data/AssetStatus.h"
#include "data/BattleRules.h"

namespace content {

// Reads the battle's data assets (assets/data/levels.json, cards.json, battlerules.json and
// challenge.json, the curve the battles play, which it puts in force). Call once before the first
// load of the battle scene; a fault is one line naming the file, the record and the field, and
// the game should not start.
AssetStatus LoadBattleAssets();
// The battle's rules (revive, stars, fighters); defaults until LoadBattleAssets succeeded.
const BattleRules& BattleRulesAssets();

// Builds the battle scene (scene 3): the battle controller, the AI spawner, the camera pivot
// and cameras, the five arenas, the mode root with the 25 level objects, the HUD with its
// panels, and the walkable mesh of the selected level's arena. When the game starts here
// directly, the currency owner that the start scene would have made is made first.
void BuildBattleScene();

}  // namespace content
