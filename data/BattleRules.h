#pragma once

#include <filesystem>

#include "data/AssetStatus.h"

// The battle's tuning that is not a level's own (assets/data/battlerules.json): how the revive
// offer runs, what earns a star, and how a fighter's roster stats (0 to 1) show in battle.
//
//   { "revive": { "offerDelay": 1, "offerSeconds": 5, "noThanksAfter": 1 },
//     "stars": { "killsForStar": 1, "fastShareOfClock": 0.5 },
//     "fighters": { "runSpeedAtZero": 0.78, "runSpeedAtOne": 1.22, ... } }
//
// Every field is required; a stat's effect runs in a straight line from its value at a stat of 0
// to its value at a stat of 1.
struct BattleRules {
    static constexpr const char* kFileName = "battlerules.json";

    struct Revive {
        double offerDelay = 1.0;     // from the knock-out to the offer; the battle stays live
        double offerSeconds = 5.0;   // the countdown the REVIVE button stays up for
        double noThanksAfter = 1.0;  // into the countdown, when "No, thanks" appears
    };

    struct Stars {
        int killsForStar = 1;           // knock-outs by the player for the kills star
        double fastShareOfClock = 0.5;  // won within this share of the level's clock
    };

    // What one fighter's stats come to in battle.
    struct Edge {
        float runSpeed = 1.f;     // times the authored running speed
        double swingDelay = 0.4;  // seconds from the swing to the blow
        float reach = 1.f;        // times the authored strike reach
        float reviveCover = 2.f;  // seconds a revived fighter cannot be struck
        int extraLives = 0;       // knock-outs shrugged off per battle
        float extraLifeCover = 2.f;
    };

    struct Fighters {
        float runSpeedAtZero = 1.f, runSpeedAtOne = 1.f;
        double swingDelayAtZero = 0.4, swingDelayAtOne = 0.4;
        float reachAtZero = 1.f, reachAtOne = 1.f;
        float reviveCoverAtZero = 2.f, reviveCoverAtOne = 2.f;
        float extraLifeFromHealth = 2.f;  // above 1: nobody has one
        float extraLifeCover = 2.f;
        // The two Zorbuls are not in the roster; as the player's fighter they have these.
        float zorbulHealth = 0.5f, zorbulSpeed = 0.5f, zorbulAttack = 0.5f;

        Edge For(float health, float speed, float attack) const;
    };

    Revive revive;
    Stars stars;
    Fighters fighters;

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, BattleRules& out);
};
