/*
 * Reads the daily coin amounts and accepts them only if there is one valid whole number for each
 * day.
 */
#include "data/DailyRewardData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

AssetStatus DailyRewardData::Load(const std::filesystem::path& file, DailyRewardData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    // The cap of 64 is well above seven, so a list of eight reaches the exact count check and its
    // message says how many it holds.
    const nlohmann::json* amounts = reader.Array(reader.root(), "rewardCount", {}, 64);
    if (!amounts) return reader.status();
    if (amounts->size() != static_cast<size_t>(kDays)) {
        reader.Fail({}, "field 'rewardCount' must hold exactly " + std::to_string(kDays) +
                            " amounts, one per day; it holds " + std::to_string(amounts->size()));
        return reader.status();
    }
    DailyRewardData data;
    for (int d = 0; d < kDays && reader.ok(); ++d) {
        const nlohmann::json& v = (*amounts)[d];
        // The value is compared as a long long before it is narrowed to int. Faults count days
        // from 1, so index 0 is reported as day 1.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
            reader.Fail("day " + std::to_string(d + 1),
                        "field 'rewardCount' must hold whole amounts from 1 to 1000000");
        else
            data.rewardCount[d] = v.get<int>();
    }
    if (!reader.ok()) return reader.status();
    out = data;
    return AssetStatus::Ok();
}
