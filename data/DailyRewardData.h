#pragma once

#include <array>
#include <filesystem>

#include "data/AssetStatus.h"

// The coins paid on each day of the seven-day daily reward, as authored in
// assets/data/daily.json: { "rewardCount": [ 100, 200, 300, 400, 500, 750, 1000 ] }. Exactly
// seven positive amounts, day 1 first.
struct DailyRewardData {
    static constexpr const char* kFileName = "daily.json";
    static constexpr int kDays = 7;

    std::array<int, kDays> rewardCount{};

    // Loads and checks `file`; on a fault `out` is left untouched.
    static AssetStatus Load(const std::filesystem::path& file, DailyRewardData& out);
};
