#pragma once

#include <string>

#include "data/TextSizeData.h"

// The player's text-size step: the UI's text scale, kept in the save by the step's name
// ("TextSize": "LARGE"). A save with no choice, or a name the steps do not hold, is at the
// first step, so an older save looks as it always did. A choice applies at once to every
// label on every screen.
class TextSize {
public:
    // The steps on offer (the game's assets), starting at the first; until set, one step at
    // scale 1.
    static void Use(const TextSizeData* steps);
    static const TextSizeData& Steps();
    // Puts the saved step in force (at start) and returns its index.
    static int Load();
    // The index of the step in force.
    static int Current();
    // Moves `add` steps (clamped to the ends), puts that step in force, saves it and returns
    // its index.
    static int Step(int add);
    static const std::string& Name() { return Steps().steps[Current()].name; }
};
