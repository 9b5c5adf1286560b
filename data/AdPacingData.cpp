/*
 * Reads the ad pacing settings from JSON into a local copy, checking each number against its
 * range, and hands them over only when both sections read without a fault.
 */
#include "data/AdPacingData.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

AssetStatus AdPacingData::Load(const std::filesystem::path& file, AdPacingData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    AdPacingData read;
    if (const nlohmann::json* inter = reader.Object(reader.root(), "interstitial", "")) {
        read.freeBattles = reader.Int(*inter, "freeBattles", "interstitial", 0, 1000);
        read.minSecondsApart = reader.Int(*inter, "minSecondsApart", "interstitial", 0, 86400);
        read.minBattlesApart = reader.Int(*inter, "minBattlesApart", "interstitial", 0, 1000);
        read.quietSecondsAfterAd =
            reader.Int(*inter, "quietSecondsAfterAd", "interstitial", 0, 3600);
    }
    // After a fault in the interstitial section this one is skipped, so the status returned
    // describes that first fault.
    if (const nlohmann::json* coins =
            reader.ok() ? reader.Object(reader.root(), "freeCoins", "") : nullptr) {
        read.freeCoinsPerDay = reader.Int(*coins, "perDay", "freeCoins", 0, 100);
        read.freeCoins = reader.Int(*coins, "coins", "freeCoins", 1, 100000);
    }
    if (!reader.ok()) return reader.status();
    // Reached only with a good status, so a caller's earlier values survive a bad file.
    out = read;
    return AssetStatus::Ok();
}
