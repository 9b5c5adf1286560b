/*
 * Reads the roster into a local copy and hands it over only if every entry is valid. The position
 * of an entry is part of its meaning: the name in it must be the character whose enum value equals
 * its index. The loop therefore settles the name before it reads the stats, the price and the way
 * to unlock.
 */
#include "data/RosterData.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Upper limits for the authored numbers; a price or an ad count above them is refused, not
// clamped.
constexpr int kMaxPrice = 1000000;
constexpr int kMaxAds = 20;

}  // namespace

AssetStatus RosterData::Load(const std::filesystem::path& file, RosterData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    RosterData result;
    const json* list = reader.Array(reader.root(), "characters", {}, 16);
    // Fewer entries would leave some character without one, and a later lookup by character index
    // would run past the end.
    if (list && static_cast<int>(list->size()) != kCameraManCount)
        reader.Fail({}, "field 'characters' must hold exactly " + std::to_string(kCameraManCount) +
                            " characters, the camera-headed ones in their order");
    for (int i = 0; reader.ok() && list && i < static_cast<int>(list->size()); ++i) {
        const json& e = (*list)[i];
        const std::string where = "characters[" + std::to_string(i) + "]";
        Entry entry;
        const std::string name = reader.String(e, "Name", where);
        const auto type = PlayerTypeFromName(name);
        // Two separate faults: "ZorbulSimple" (5) is a known name but not camera-headed, while
        // "CamTV" (2) at index 1 is a valid character in the wrong place. The second check also
        // rules out duplicates, as each index accepts a single name.
        if (reader.ok() && (!type || !IsCameraMan(*type)))
            reader.Fail(where, "field 'Name' names no camera-headed character: '" + name + "'");
        else if (reader.ok() && static_cast<int>(*type) != i)
            reader.Fail(where, "field 'Name' must be '" +
                                   std::string(PlayerTypeName(static_cast<PlayerType>(i))) +
                                   "' (entries follow the character order)");
        // Must stay ahead of the next line: after a fault `type` may be empty, and dereferencing
        // an empty optional is undefined.
        if (!reader.ok()) break;
        entry.Name = *type;
        entry.displayName = reader.String(e, "displayName", where);
        if (reader.ok() && entry.displayName.empty())
            reader.Fail(where, "field 'displayName' must not be empty");
        entry.Health = reader.Float(e, "Health", where, 0.f, 1.f);
        entry.speed = reader.Float(e, "speed", where, 0.f, 1.f);
        entry.Attack = reader.Float(e, "Attack", where, 0.f, 1.f);
        entry.cost = reader.Int(e, "cost", where, 0, kMaxPrice);
        // The words are matched exactly, in the spelling of the enumerators, so "UnlockByLevles"
        // has to be written that way in the data too.
        const std::string unlock = reader.String(e, "unlock", where);
        if (unlock == "UnlockWithAd")
            entry.unlock = Unlock::UnlockWithAd;
        else if (unlock == "UnlockByCoins")
            entry.unlock = Unlock::UnlockByCoins;
        else if (unlock == "UnlockByLevles")
            entry.unlock = Unlock::UnlockByLevles;
        else if (reader.ok())
            reader.Fail(where,
                        "field 'unlock' must be UnlockWithAd, UnlockByCoins or "
                        "UnlockByLevles, not '" +
                            unlock + "'");
        // Read for every entry, whichever way it is unlocked, just as the cost is; characters
        // without ads still need the field.
        entry.AdsToWatch = reader.Int(e, "AdsToWatch", where, 0, kMaxAds);
        result.characters.push_back(std::move(entry));
    }
    if (!reader.ok()) return reader.status();
    out = std::move(result);
    return AssetStatus::Ok();
}
