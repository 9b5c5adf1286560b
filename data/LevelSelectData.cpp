/*
 * Loads the maps and then the chapters into one local object, which replaces the caller's only if
 * both passed. A fault in the maps keeps the chapters from being read at all, and each loop runs
 * only while its list exists and the reader is still ok.
 */
#include "data/LevelSelectData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Four channels, alpha included, each from 0 to 1 with both ends allowed. On a fault the channels
// not yet read stay at 1.
engine::Vec4 Colour(JsonReader& reader, const json& entry, const std::string& where) {
    engine::Vec4 out{1.f};
    const json* arr = reader.Array(entry, "colour", where, 4);
    if (!arr) return out;
    // Array has already refused more than 4 entries, so this catches the shorter ones.
    if (arr->size() != 4) {
        reader.Fail(where, "field 'colour' needs 4 channels");
        return out;
    }
    for (int c = 0; c < 4; ++c) {
        const json& v = (*arr)[c];
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
            reader.Fail(where, "field 'colour' channels must be numbers in 0..1");
            return out;
        }
        out[c] = v.get<float>();
    }
    return out;
}

}  // namespace

AssetStatus LevelSelectData::Load(const std::filesystem::path& file, LevelSelectData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    LevelSelectData data;
    const json* maps = reader.Array(reader.root(), "maps", "", 16);
    // The cap of 16 passed to Array lies above kMaps, so a sixth map gets this exact message
    // instead of the general size fault.
    if (maps && maps->size() != kMaps)
        reader.Fail("", "field 'maps' must hold exactly " + std::to_string(kMaps) + " maps");
    for (size_t i = 0; maps && reader.ok() && i < maps->size(); ++i) {
        const std::string where = "maps[" + std::to_string(i) + "]";
        Map m;
        m.name = reader.String((*maps)[i], "name", where);
        // The ok() test keeps a failed read, which gives a default string, from being taken for an
        // empty name.
        if (reader.ok() && m.name.empty()) reader.Fail(where, "field 'name' is empty");
        m.colour = Colour(reader, (*maps)[i], where);
        data.maps.push_back(std::move(m));
    }
    const json* chapters = reader.ok() ? reader.Array(reader.root(), "chapters", "", 16) : nullptr;
    if (chapters && (chapters->empty() || chapters->size() > kMaxChapters))
        reader.Fail("", "field 'chapters' must hold 1 to " + std::to_string(kMaxChapters) +
                            " chapters (a later one could never open)");
    for (size_t i = 0; chapters && reader.ok() && i < chapters->size(); ++i) {
        const std::string where = "chapters[" + std::to_string(i) + "]";
        Chapter c;
        c.name = reader.String((*chapters)[i], "name", where);
        if (reader.ok() && c.name.empty()) reader.Fail(where, "field 'name' is empty");
        // Pages count from 0, so with five pages the last valid value is 4.
        c.firstPage = reader.Int((*chapters)[i], "firstPage", where, 0, kPages - 1);
        data.chapters.push_back(std::move(c));
    }
    if (!reader.ok()) return reader.status();
    out = std::move(data);
    return AssetStatus::Ok();
}
