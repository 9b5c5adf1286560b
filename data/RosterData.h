#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetStatus.h"
#include "data/PlayerType.h"

// The character roster as authored in assets/data/roster.json: the five camera-headed
// characters in PlayerType order (the roster's index is the battle's card index), with the name
// the player reads, the three stats shown on the sliders (0 to 1), the price in coins and how a
// locked character is unlocked.
//
//   { "characters": [ { "Name": "CamSecurity", "displayName": "Security Cam", "Health": 0.5,
//                       "speed": 0.5, "Attack": 0.4, "cost": 0, "unlock": "UnlockByCoins",
//                       "AdsToWatch": 0 }, ... ] }
struct RosterData {
    static constexpr const char* kFileName = "roster.json";

    // How a locked character is unlocked; the values are those of PlayerStatus::UnlockStates.
    enum class Unlock : int { UnlockWithAd = 0, UnlockByCoins = 1, UnlockByLevles = 2 };

    struct Entry {
        PlayerType Name = PlayerType::CamSecurity;
        std::string displayName;
        float Health = 0.f;
        float speed = 0.f;
        float Attack = 0.f;
        int cost = 0;
        Unlock unlock = Unlock::UnlockByCoins;
        int AdsToWatch = 0;
    };

    std::vector<Entry> characters;

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, RosterData& out);
};
