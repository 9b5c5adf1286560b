#pragma once

#include <optional>
#include <string_view>

// How hard the AI fights. Normal is the roaming crowd that never hunts anyone; at Hard the AI
// Zorbuls that see a defender chase it and the AI defenders run from the nearest Zorbul. The
// strike rules are the same at both.
//
// The player's choice (the pause panel) is kept in the save under "Difficulty"; a run started
// with --difficulty plays that one instead, without touching the save.
class BattleDifficulty {
public:
    enum class Level { Normal = 0, Hard = 1 };

    static Level Current();
    // Stores the player's choice (and drops a command line's override, so the choice shows).
    static void Choose(Level level);
    static void SetOverride(std::optional<Level> level) { override_ = level; }
    static bool hard() { return Current() == Level::Hard; }

    static std::string_view Name(Level level) { return level == Level::Hard ? "hard" : "normal"; }
    // "normal" or "hard"; nullopt for anything else.
    static std::optional<Level> Parse(std::string_view text);

private:
    static inline std::optional<Level> override_;
};
