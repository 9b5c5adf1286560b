#pragma once

namespace engine {
class SettingsStore;
}

// The player's graphics quality: the runtime's quality level and the stored "Quality" it is
// restored from at start. Everything that changes the level for good goes through here, so the
// key has one writer and the level on screen and the one in the save never part.
class QualityChoice {
public:
    // True when the save holds a choice ("Quality" present), whatever its value.
    static bool HasChoice();
    // Applies the stored choice to the runtime (out of range clamped, another type read as the
    // default level) and returns the level in force; with no choice stored the level is left
    // as it is.
    static int Restore();
    // Sets the runtime's level (clamped to the levels there are), stores it as the choice and
    // saves. Returns the level in force.
    static int Choose(int level);
};
