/*
 * Builds the table of levels in a local vector indexed by id and hands it to the caller only once
 * every check has passed. One JsonReader carries the fault state through the whole load: helpers
 * report into it and return what they have, and the loops stop once ok() turns false. Each entry's
 * id is read first, since it picks the slot to fill and names the record in later fault lines.
 */
#include "data/LevelList.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Largest distance from the origin on one axis, the bound itself included. The fault text below
// spells the number out, so change both together.
constexpr float kMaxCoordinate = 1000.f;

// After a fault the returned point may be only partly filled; Load then returns without using it.
SpawnPoint ReadSpawnPoint(JsonReader& reader, const json& entry, const std::string& where) {
    SpawnPoint sp;
    const json* pos = reader.Array(entry, "position", where, 3);
    if (!pos) return sp;
    // Longer arrays already exceed the cap of 3 passed to Array, so this catches those with 0 to 2
    // numbers.
    if (pos->size() != 3) {
        reader.Fail(where, "field 'position' must hold three numbers");
        return sp;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const json& v = (*pos)[axis];
        // The type test comes first because get<double>() throws on a non-number. The negated <=
        // would also turn away a NaN, which a plain > would let through.
        if (!v.is_number() || !(std::abs(v.get<double>()) <= kMaxCoordinate)) {
            reader.Fail(where, "field 'position' must hold three numbers within +-1000");
            return sp;
        }
        sp.position[axis] = v.get<float>();
    }
    sp.rotation = engine::QuatYaw(reader.Float(entry, "yaw", where, -360.f, 360.f));
    return sp;
}

}  // namespace

AssetStatus LevelList::Load(const std::filesystem::path& file, LevelList& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    // The cap is looser than the level count so that a surplus entry gets a more telling fault:
    // ids are limited to kLevelCount values, so one entry too many must repeat an id.
    const json* levels = reader.Array(reader.root(), "levels", {}, 4 * kLevelCount);
    if (!levels) return reader.status();

    std::vector<LevelData> result(kLevelCount);
    std::vector<bool> seen(kLevelCount, false);
    for (size_t n = 0; n < levels->size() && reader.ok(); ++n) {
        const json& entry = (*levels)[n];
        const std::string entryName = "levels[" + std::to_string(n) + "]";
        const int id = reader.Int(entry, "id", entryName, 0, kLevelCount - 1);
        // Must stay ahead of the indexing below: id is known to be in range only if Int succeeded.
        if (!reader.ok()) break;
        const std::string where = "level " + std::to_string(id);
        if (seen[id]) {
            reader.Fail(where, "appears twice");
            break;
        }
        seen[id] = true;

        LevelData& level = result[id];
        level.id = id;
        level.totaltime = reader.Float(entry, "totaltime", where, 1.f, 3600.f);
        level.LevelPrize = reader.Int(entry, "LevelPrize", where, 0, LevelData::kMaxLevelPrize);
        level.SelectEnviornment =
            reader.Int(entry, "SelectEnviornment", where, 0, LevelData::kEnvironmentCount - 1);
        level.SelectSkybox =
            reader.Int(entry, "SelectSkybox", where, 0, LevelData::kSkyboxCount - 1);
        const json* spawns = reader.Array(entry, "SpawnPos", where, 64);
        if (!spawns) break;
        if (spawns->size() < LevelData::kMinSpawnPoints) {
            reader.Fail(where, "field 'SpawnPos' has " + std::to_string(spawns->size()) +
                                   " spawn points, at least " +
                                   std::to_string(LevelData::kMinSpawnPoints) + " are needed");
            break;
        }
        // File order is kept, because element 0 is the player's spawn point.
        for (size_t s = 0; s < spawns->size() && reader.ok(); ++s)
            level.SpawnPos.push_back(ReadSpawnPoint(
                reader, (*spawns)[s], where + ": SpawnPos[" + std::to_string(s) + "]"));
        if (reader.ok()) LevelPickupData::Read(reader, entry, where, level.pickups);
    }
    // Looks for gaps only after a full pass, since a loop that stopped early leaves later ids
    // unseen. With ids 0 to 23 present, the fault reads "level 24 is missing".
    if (reader.ok()) {
        for (int id = 0; id < kLevelCount; ++id)
            if (!seen[id]) {
                reader.Fail({}, "level " + std::to_string(id) + " is missing");
                break;
            }
    }
    if (!reader.ok()) return reader.status();
    out.Levels = std::move(result);
    return AssetStatus::Ok();
}
