#pragma once

#include <vector>

#include "data/ProgressData.h"

// The day's quests: questsPerDay drawn from the table without repeats (by the game's one
// random source, so a seed draws the same ones), renewed once 24 hours have passed on the wall
// clock since they were drawn. A drawing time later than now (a clock set back) is taken as
// now, so the wait starts again rather than standing still. A quest pays its coins once, the
// moment its target is reached, in the same save as the battle that finished it.
class DailyQuests {
public:
    static constexpr double kRenewSeconds = 24.0 * 3600.0;

    struct Slot {
        int quest = 0;     // index in the table
        int progress = 0;  // at most the quest's target
        bool paid = false;
    };

    // Draws a new day's quests when none are drawn, the wait is over or the stored ones no
    // longer fit the table. True when it drew; the caller saves.
    static bool Renew();
    // The day's quests as stored (empty before the first Renew).
    static std::vector<Slot> Today();
    // Seconds until the next draw (0 when due).
    static double SecondsLeft();
    // Adds `amount` to every quest of today counting `what`, paying each one that reaches its
    // target. The caller saves.
    static void Add(ProgressData::Count what, int amount);
    static int Done();  // quests completed over the save
};
