/*
 * Reads a level's optional pickups straight into the caller's struct, list by list, with faults
 * going to the shared JsonReader. Nothing is staged or rolled back: after a fault the output may
 * be partly filled, so the caller must check the reader before using it, as LevelList::Load does.
 */
#include "data/LevelPickupData.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Inclusive limit per axis, tighter than the one for spawn points; the fault text in ReadPoint
// repeats the number.
constexpr float kMaxCoordinate = 200.f;

// Takes the value itself rather than a field name, because orbs and coins are bare arrays inside a
// list. A fault gives the origin, never a half-read point.
engine::Vec3 ReadPoint(JsonReader& reader, const json& v, const std::string& where) {
    engine::Vec3 p{0.f};
    if (!v.is_array() || v.size() != 3) {
        reader.Fail(where, "must be three numbers [x, y, z]");
        return p;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const json& c = v[axis];
        if (!c.is_number() || !(std::abs(c.get<double>()) <= kMaxCoordinate)) {
            reader.Fail(where, "must be three numbers within +-200");
            return engine::Vec3{0.f};
        }
        p[axis] = c.get<float>();
    }
    return p;
}

// The optional list `field` of `obj`; nullptr when absent (or after a fault).
const json* OptionalList(JsonReader& reader, const json& obj, const char* field,
                         const std::string& where) {
    // Tested first so that a list left out is not reported as a missing field.
    if (!obj.contains(field)) return nullptr;
    return reader.Array(obj, field, where, 64);
}

// For entries that are objects. The contains test has to come before entry["position"], as
// indexing a const json object with an absent key is undefined.
engine::Vec3 PositionField(JsonReader& reader, const json& entry, const std::string& where) {
    if (!entry.is_object() || !entry.contains("position")) {
        reader.Fail(where, "field 'position' is missing");
        return engine::Vec3{0.f};
    }
    return ReadPoint(reader, entry["position"], where + ": position");
}

}  // namespace

void LevelPickupData::Read(JsonReader& reader, const json& levelEntry, std::string_view where,
                           LevelPickupData& out) {
    // Returning without a fault leaves the default boundary in place, so such a level still has
    // one.
    if (!levelEntry.is_object() || !levelEntry.contains("pickups")) return;
    const std::string at = std::string(where) + ": pickups";
    const json* pickups = reader.Object(levelEntry, "pickups", where);
    if (!pickups) return;
    const json& p = *pickups;

    // Builds the place named in a fault line, such as "level 7: pickups.coins[2]".
    auto item = [&](const char* list, size_t n) {
        return at + "." + list + "[" + std::to_string(n) + "]";
    };
    if (const json* list = OptionalList(reader, p, "speedOrbs", at))
        for (size_t n = 0; n < list->size() && reader.ok(); ++n)
            out.speedOrbs.push_back(ReadPoint(reader, (*list)[n], item("speedOrbs", n)));
    if (const json* list = OptionalList(reader, p, "coins", at))
        for (size_t n = 0; n < list->size() && reader.ok(); ++n)
            out.coins.push_back(ReadPoint(reader, (*list)[n], item("coins", n)));
    if (const json* list = OptionalList(reader, p, "boxes", at))
        for (size_t n = 0; n < list->size() && reader.ok(); ++n) {
            const std::string w = item("boxes", n);
            Placement b;
            b.position = PositionField(reader, (*list)[n], w);
            // Skipped after a position fault; the box is still appended, but the loop then ends on
            // reader.ok().
            if (reader.ok()) b.yaw = reader.Float((*list)[n], "yaw", w, -360.f, 360.f);
            out.boxes.push_back(b);
        }
    if (const json* list = OptionalList(reader, p, "weapons", at))
        for (size_t n = 0; n < list->size() && reader.ok(); ++n) {
            const std::string w = item("weapons", n);
            Weapon wp;
            wp.position = PositionField(reader, (*list)[n], w);
            if (!reader.ok()) break;
            const std::string type = reader.String((*list)[n], "type", w);
            // The names are case-sensitive. Any other text is refused here, so the comparison
            // below can treat everything that is not "Gun" as a hammer.
            if (reader.ok() && type != "Gun" && type != "Hammer")
                reader.Fail(w, "field 'type' is '" + type + "', not Gun or Hammer");
            wp.gun = type == "Gun";
            out.weapons.push_back(wp);
        }
    if (const json* list = OptionalList(reader, p, "launchers", at))
        for (size_t n = 0; n < list->size() && reader.ok(); ++n) {
            const std::string w = item("launchers", n);
            Launcher l;
            l.position = PositionField(reader, (*list)[n], w);
            if (!reader.ok()) break;
            l.yaw = reader.Float((*list)[n], "yaw", w, -360.f, 360.f);
            l.force = reader.Float((*list)[n], "force", w, 0.f, 100000.f);
            out.launchers.push_back(l);
        }
    // Both fields are read once the object is present, so a boundary cannot override just one
    // default. The range for bottom ends at -0.5, which keeps the trigger floor below the arena
    // floor at 0.
    if (reader.ok() && p.contains("boundary")) {
        const json* b = reader.Object(p, "boundary", at);
        if (b) {
            out.boundary.half = reader.Float(*b, "half", at + ".boundary", 5.f, 150.f);
            out.boundary.bottom = reader.Float(*b, "bottom", at + ".boundary", -50.f, -0.5f);
        }
    }
}
