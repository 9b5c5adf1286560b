#pragma once

#include <filesystem>

#include "data/AssetStatus.h"

// How often the game lets the networks fill a forced full-screen ad, and what the free-coins
// ad pays, as an ad network's dashboard would set them (assets/data/adpacing.json):
//   "interstitial": { "freeBattles": 2, "minSecondsApart": 120, "minBattlesApart": 2,
//                     "quietSecondsAfterAd": 30 },
//   "freeCoins": { "perDay": 3, "coins": 500 }
// An interstitial needs freeBattles battles played, minSecondsApart seconds and
// minBattlesApart battles since the last interstitial, and quietSecondsAfterAd seconds since
// any full-screen ad closed. The free-coins ad pays `coins` at most `perDay` times a calendar
// day.
struct AdPacingData {
    static constexpr const char* kFileName = "adpacing.json";

    int freeBattles = 2;
    int minSecondsApart = 120;
    int minBattlesApart = 2;
    int quietSecondsAfterAd = 30;
    int freeCoinsPerDay = 3;
    int freeCoins = 500;

    // On a fault `out` is left untouched and the status names the file and the field.
    static AssetStatus Load(const std::filesystem::path& file, AdPacingData& out);
};
