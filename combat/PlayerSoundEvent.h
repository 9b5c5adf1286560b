#pragma once

#include "data/teamtype.h"
#include "engine/core/Component.h"

// On a character model: its running animation calls PlayerSpiderRunSound on every step, and a
// toilet-side character in a live battle answers with a footstep.
class PlayerSoundEvent : public engine::Component {
public:
    teamtype Team = teamtype::isAttacker;

    // Plays "ToiletRun" when this is an attacker and the battle has an active player.
    void PlayerSpiderRunSound();
};
