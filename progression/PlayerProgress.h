#pragma once

#include <string>

#include "data/ProgressData.h"
#include "engine/core/Event.h"

struct BattleResult;

// The player level. Experience is the "Xp" tally: battles add to it (more for more stars) and
// so do the wheel's experience prizes. The level follows from it through the levels table;
// "PlayerLevel" remembers the level whose coins are paid, so each level pays once, in the
// same save as the experience that reached it, and a level reached before a kill is paid at
// the next settle.
class PlayerProgress {
public:
    // The table in force (the game's asset; tests hand their own). Without one nothing moves.
    static void Use(const ProgressData* data) { data_ = data; }
    static const ProgressData* Data() { return data_; }

    static int Xp();
    static int LevelFor(int xp);
    static int Level() { return LevelFor(Xp()); }
    // Where `xp` stands within its level: the experience past the level's start and the
    // experience the level spans (0 at the top level).
    struct Span {
        int level = 1;
        int into = 0;
        int size = 0;
    };
    static Span SpanFor(int xp);
    static int BattleXp(bool won, int stars);

    // Pays the coins of every level reached and not yet paid and records it; the caller saves.
    static void SettleLevel();
    // A battle's end: the save's tallies, its experience and level, the daily quests. The
    // caller saves it with the rest of the battle's end.
    static void BattleEnded(const BattleResult& result, int stars);

    // Adds coins to the balance (through CurrencyManager when there is one) and says so on
    // `rewarded` with `line` + " coins=+N".
    static void PayCoins(int coins, const std::string& line);
    // Every coin PayCoins paid in this run, for whoever counts the balance's moves.
    static long long CoinsPaid() { return coinsPaid_; }
    // A line for scripts for each payment ("level: up level=3 coins=+200").
    static inline engine::Event<const std::string&> rewarded;

private:
    static inline const ProgressData* data_ = nullptr;
    static inline long long coinsPaid_ = 0;
};
