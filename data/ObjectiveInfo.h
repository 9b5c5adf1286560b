#pragma once

#include <string>

// The objective lines written for one level.
struct ObjectiveInfo {
    int LevelNumber = 0;  // as the player counts: level id + 1
    std::string ObjectiveText;
    std::string HeadObjectiveText;
};
