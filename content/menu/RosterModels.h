#pragma once

#include "data/PlayerType.h"
#include "engine/core/Template.h"

struct RosterData;
struct WearablesData;

namespace content::menu {

// The roster's menu model of character n: the fighter's look idling with its lens sparks,
// dressed in what that character wears, with the PlayerStatus that says how it is unlocked.
engine::Template RosterModel(int n, const RosterData& roster, const WearablesData& wear);

}  // namespace content::menu
