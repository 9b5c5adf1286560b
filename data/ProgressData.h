#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"

// What the player works toward between battles, as authored in assets/data/progress.json: the
// player levels (the experience each one needs and the coins reaching it pays), the experience
// a battle gives, the daily quests to draw from and the achievements.
struct ProgressData {
    static constexpr const char* kFileName = "progress.json";

    // What a quest or an achievement counts.
    enum class Count {
        Wins,         // battles won
        Knockouts,    // opponents the player knocked out, won or lost
        Battles,      // battles played to their end
        Attacker,     // battles played as an attacker
        Defender,     // battles played as a defender
        Stars,        // stars earned by wins (quests) or held over every level (achievements)
        Maps,         // maps with every level won (achievements)
        Fighters,     // fighters owned beside the first (achievements)
        Wearables,    // caps, glasses and gloves bought (achievements)
        PlayerLevel,  // the player level reached (achievements)
        Quests,       // daily quests completed (achievements)
    };
    // The word naming `count` in the file ("wins").
    static const char* CountName(Count count);

    struct Level {
        int xp = 0;     // experience in all needed to reach this level
        int coins = 0;  // paid once on reaching it
    };
    struct Goal {
        std::string name;  // short id, for the log ("win-3")
        std::string text;  // what the menu says ("Win 3 battles")
        Count count = Count::Wins;
        int target = 1;
        int coins = 0;  // quests only
    };

    // Level 1 needs nothing; levels[i] is level i + 2, needing more experience than the one
    // before it.
    std::vector<Level> levels;
    int winXp = 0;   // a won battle
    int starXp = 0;  // and this for each of its stars
    int lossXp = 0;  // a lost battle
    int questsPerDay = 3;
    std::vector<Goal> quests;        // at least questsPerDay of them
    std::vector<Goal> achievements;  // in the order the panel lists them

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, ProgressData& out);
};
