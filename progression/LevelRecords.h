#pragma once

#include <array>

#include "battle/BattleResult.h"
#include "data/BattleRules.h"

// What a level's wins came to, kept in the save per map and level: the most stars a win earned,
// the shortest win and the most knock-outs in a win.
//
// The star rule. A lost battle earns nothing and leaves the record alone. A won battle earns
//   star 0  for the win;
//   star 1  when the player was never knocked out in it (a revive, however paid, costs it);
//   star 2  when the player knocked out at least `killsForStar` opponents;
//   star 3  when it was won within `fastShareOfClock` of the level's clock.
// A level's stars are the most a single win earned; replaying it can only add to them.
class LevelRecords {
public:
    static constexpr int kMaxStars = 4;
    enum Star { Won = 0, Standing = 1, Kills = 2, Fast = 3 };

    struct Earned {
        std::array<bool, kMaxStars> star{};
        int count() const;
    };

    struct Record {
        int stars = 0;         // 0 while the level has never been won
        int bestSeconds = -1;  // whole seconds of the shortest win; -1 before the first win
        int bestKills = -1;    // most knock-outs by the player in one win; -1 before it
        bool won() const { return bestSeconds >= 0; }
    };

    static Earned StarsFor(const BattleResult& result, const BattleRules::Stars& rule);

    static Record Read(int map, int level);
    // Folds a won battle into the level's record in the store (not flushed: the caller saves it
    // with the rest of the win). Returns the record as it now stands.
    static Record Keep(const BattleResult& result, const Earned& earned);
};
