#pragma once

#include <string>
#include <vector>

#include "data/PrizePicture.h"
#include "data/multiReward.h"
#include "engine/core/Math.h"

// One prize of the spin wheel, as authored in assets/data/spin.json.
struct QX_Reward {
    std::string _name;  // the label on the wheel and on the prize panel
    PrizePicture _sp;
    std::vector<multiReward> _rewards;               // paid in order
    int priority = 100;                              // weight in the draw; 0 is never drawn
    engine::Vec4 sliceColor{0.3f, 0.4f, 0.7f, 1.f};  // the slice's colour on the wheel
};
