/*
 * Loads the difficulty tiers and picks the one a map plays at a given setting. Load reads the
 * tiers first, because the map entries and the setting's shifts are both checked against the
 * highest tier number. At play time TierIndex adds the shift to the map's tier and For returns the
 * tier at that index. A fault anywhere leaves the caller's curve as it was.
 */
#include "data/ChallengeCurve.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

// Needs at least one tier, since the last clamp would otherwise have its upper end below its lower
// one; For checks this before calling. With six tiers and maps 1 to 5, the first map on a shift of
// -1 plays tier 0, and the last on +1 comes to 6 and is held at 5.
int ChallengeCurve::TierIndex(int map, Setting setting) const {
    const int m = std::clamp(map, 0, Counts::kMaps - 1);
    const int tier = maps[m] + shift[static_cast<int>(setting)];
    return std::clamp(tier, 0, static_cast<int>(tiers.size()) - 1);
}

// A curve that was never loaded has no tiers, so a default tier is returned. It is static because
// the caller gets a reference.
const ChallengeTier& ChallengeCurve::For(int map, Setting setting) const {
    static const ChallengeTier fallback;
    if (tiers.empty()) return fallback;
    return tiers[TierIndex(map, setting)];
}

AssetStatus ChallengeCurve::Load(const std::filesystem::path& file, ChallengeCurve& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    ChallengeCurve curve;
    const json* tiers = reader.Array(reader.root(), "tiers", "", kMaxTiers);
    if (tiers && (tiers->empty() || tiers->size() > kMaxTiers))
        reader.Fail("", "field 'tiers' must hold 1 to " + std::to_string(kMaxTiers) + " tiers");
    for (size_t i = 0; tiers && reader.ok() && i < tiers->size(); ++i) {
        const json& entry = (*tiers)[i];
        const std::string where = "tiers[" + std::to_string(i) + "]";
        ChallengeTier t;
        t.name = reader.String(entry, "name", where);
        if (reader.ok() && t.name.empty()) reader.Fail(where, "field 'name' is empty");
        t.sight = reader.Float(entry, "sight", where, 0.f, 100.f);
        t.teamSight = reader.Float(entry, "teamSight", where, 0.f, 100.f);
        t.flee = reader.Float(entry, "flee", where, 0.f, 100.f);
        t.hideRange = reader.Float(entry, "hideRange", where, 0.f, 100.f);
        t.hideChance = reader.Float(entry, "hideChance", where, 0.f, 1.f);
        t.hideEvery = reader.Float(entry, "hideEvery", where, 1.f, 600.f);
        t.fleeSpeed = reader.Float(entry, "fleeSpeed", where, 0.5f, 20.f);
        // A strike that lands before a player could see it coming is not a fair one.
        t.windUp = reader.Float(entry, "windUp", where, 0.2f, 2.f);
        t.calm = reader.Float(entry, "calm", where, 0.f, 600.f);
        t.defendClock = reader.Float(entry, "defendClock", where, 0.1f, 10.f);
        t.huntBase = reader.Float(entry, "huntBase", where, 0.f, 3600.f);
        t.huntPerDefender = reader.Float(entry, "huntPerDefender", where, 0.f, 600.f);
        t.reinforcements = reader.Int(entry, "reinforcements", where, 0, 50);
        t.arriveEvery = reader.Float(entry, "arriveEvery", where, 1.f, 600.f);
        t.arriveWhenClear = reader.Float(entry, "arriveWhenClear", where, 0.f, 600.f);
        curve.tiers.push_back(std::move(t));
    }
    const int last = static_cast<int>(curve.tiers.size()) - 1;
    // The cap of 16 is above the number of maps, so a list with one entry too many gets the
    // clearer message below, not the reader's own about its size.
    const json* maps = reader.ok() ? reader.Array(reader.root(), "maps", "", 16) : nullptr;
    if (maps && maps->size() != Counts::kMaps)
        reader.Fail("", "field 'maps' must hold a tier for each of the " +
                            std::to_string(Counts::kMaps) + " maps");
    for (size_t m = 0; maps && reader.ok() && m < maps->size(); ++m) {
        const json& v = (*maps)[m];
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > last) {
            reader.Fail("",
                        "field 'maps' must hold tier numbers from 0 to " + std::to_string(last));
            break;
        }
        curve.maps[m] = v.get<int>();
        // Equal neighbours pass: 1, 2, 2, 3, 4 is accepted, while 1, 3, 2 fails at the third map.
        if (m > 0 && curve.maps[m] < curve.maps[m - 1])
            reader.Fail("", "field 'maps' must not get easier from one map to the next");
    }
    const json* shift = reader.ok() ? reader.Object(reader.root(), "shift", "") : nullptr;
    if (shift) {
        // Easy can only lower the tier and Hard only raise it, by at most the distance between the
        // first and last tiers. Normal is not read and keeps its 0.
        curve.shift[static_cast<int>(Setting::Easy)] =
            reader.Int(*shift, "easy", "shift", -last, 0);
        curve.shift[static_cast<int>(Setting::Hard)] = reader.Int(*shift, "hard", "shift", 0, last);
    }
    if (!reader.ok()) return reader.status();
    out = std::move(curve);
    return AssetStatus::Ok();
}
