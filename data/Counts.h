#pragma once

// How many maps, levels, arenas and skies the game has, in one place: the readers check the
// assets against them and the builders, the level selection and the command line size by them.
struct Counts {
    static constexpr int kMaps = 5;           // maps of the level selection; m of "uLevels" + m
    static constexpr int kLevelsPerMap = 25;  // level ids 0 to 24, the same levels on every map
    static constexpr int kArenas = 5;         // arena dressings (LvlManager's environments)
    static constexpr int kSkies = 4;          // skies (LvlManager's skyboxes)
};
