#pragma once

#include "data/PlayerType.h"
#include "data/teamtype.h"

// Why a battle ended, as the end panels say it.
enum class EndReason {
    AllOpponentsDown,  // the last AI fighter of the other side fell
    TimeUp,            // the match clock ran out
    KnockedOut,        // the player fell and took no revive
    OutOfBounds,       // the player left the arena
};

// What one battle came to, raised once by the battle controller when its end panel shows.
struct BattleResult {
    bool won = false;
    EndReason reason = EndReason::AllOpponentsDown;
    int map = 0;
    int level = 0;
    teamtype team = teamtype::isAttacker;
    PlayerType character = PlayerType::random;
    int kills = 0;  // every opponent the player knocked out, on either side
    int defendersLeft = 0;
    int attackersLeft = 0;
    int coins = 0;            // what the win paid, 0 on a loss
    double seconds = 0.0;     // time fought: the clock's run, not an offer or a pause
    double clock = 0.0;       // the level's match time
    bool knockedOut = false;  // the player fell at least once (revived or not)
};
