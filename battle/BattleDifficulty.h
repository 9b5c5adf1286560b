#pragma once

#include <optional>
#include <string_view>

#include "data/ChallengeCurve.h"

// How hard the battles are. Each map plays a tier of the challenge curve (challenge.json): the
// first map's Zorbuls roam, later maps' see, chase and strike sooner, with more of them and
// less time; the difficulty setting moves every map down (Easy) or up (Hard) the curve.
//
// The player's choice (the pause panel) is kept in the save under "Difficulty" (0 normal,
// 1 hard, 2 easy); a run started with --difficulty plays that one instead, without touching
// the save.
class BattleDifficulty {
public:
    enum class Level { Easy = 0, Normal = 1, Hard = 2 };

    static Level Current();
    // Stores the player's choice (and drops a command line's override, so the choice shows).
    static void Choose(Level level);
    static void SetOverride(std::optional<Level> level) { override_ = level; }
    static bool hard() { return Current() == Level::Hard; }
    // Easy, Normal, Hard, then Easy again: the pause panel's switch.
    static Level Next(Level level);

    static std::string_view Name(Level level);
    // "easy", "normal" or "hard"; nullopt for anything else.
    static std::optional<Level> Parse(std::string_view text);

    // The curve the battles play; without one every battle plays the default tier.
    static void UseCurve(const ChallengeCurve* curve) { curve_ = curve; }
    // The tier of the selected map at the current difficulty.
    static const ChallengeTier& Tier();
    static const ChallengeTier& TierFor(int map, Level level);

private:
    static inline std::optional<Level> override_;
    static inline const ChallengeCurve* curve_ = nullptr;
};
