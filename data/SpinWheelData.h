#pragma once

#include <filesystem>
#include <vector>

#include "data/AssetStatus.h"
#include "data/EasingCurve.h"
#include "data/QX_Reward.h"

// The spin wheel's prizes, its easing curves and the free spin's cooldown, as authored in
// assets/data/spin.json:
//
//   { "TimeToOpen": 28800000,                       // free-spin cooldown, milliseconds
//     "animationCurves": [ { "power": 3 }, ... ],   // ease-outs, one chosen per spin
//     "prize": [ { "_name": "500", "priority": 100, "sliceColor": [r, g, b],
//                  "_sp": { "shape": "Coin", "color": [r, g, b] },
//                  "_rewards": [ { "prefsValue": "Coins", "value": 500, "addValue": true } ] },
//                ... ] }
//
// "priority" (default 100), "prefsValue" (default "Coins") and "addValue" (default true) may be
// left out. The wheel needs at least one prize, one prize with a positive priority, a label and a
// picture for every prize, and at least one curve.
struct SpinWheelData {
    static constexpr const char* kFileName = "spin.json";
    static constexpr int kMaxPrizes = 12;  // beyond this the slices are too thin to read

    float TimeToOpen = 8.f * 3600.f * 1000.f;
    std::vector<EasingCurve> animationCurves;
    std::vector<QX_Reward> prize;

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, SpinWheelData& out);
};
