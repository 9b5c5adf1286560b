#pragma once

#include "data/Counts.h"

// The unlocked-level counter of a map as level selection uses it: the 0-based id of the highest
// open level, which is also how many levels were won in order. A damaged save (a negative count,
// or one past the end of the map) is read as the nearest count that can be, so the screen
// builds and no level outside the map is ever handed to the battle.
class LevelProgress {
public:
    static constexpr int kLevelsPerMap = Counts::kLevelsPerMap;
    // The counter reaches kLevelsPerMap once the last level is won.
    static constexpr int kMax = kLevelsPerMap;

    // Stored `uLevels` + map (0 when absent), clamped to 0..kMax with a warning when it was
    // outside.
    static int Read(int map);
    // The level the battle can load for a counter: the counter itself, except past the last
    // level, which starts the last level again.
    static int PlayableLevel(int progress);
};
