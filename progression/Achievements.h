#pragma once

#include <vector>

#include "data/ProgressData.h"

// The achievements of the table, each read off the save as it stands (wins, knock-outs,
// stars, maps finished, fighters and wearables bought, the player level, quests done), so
// none can be lost or granted twice and an old save shows what it has already earned.
class Achievements {
public:
    struct Standing {
        int index = 0;  // in the table
        int value = 0;  // how far the save has got, at most the target
        bool done = false;
    };
    static std::vector<Standing> All();
    // The save's figure for `what`.
    static int Value(ProgressData::Count what);
    // The first achievement of the table not yet done; -1 when every one is.
    static int Next(const std::vector<Standing>& all);
};
