/*
 * Reads the skies and then the arenas from one JSON file, checking ranges and cross-field rules on
 * the way. A single JsonReader is passed through the helper functions and carries the fault state:
 * the loops stop once it is no longer ok, and Load returns its status. A helper may therefore
 * return a half-filled value after a fault, which is harmless because Load builds everything in
 * locals and moves them into the caller's object at the very end. Pieces and generator calls share
 * one JSON array but land in two lists, tied together by the index stored with each call.
 */
#include "data/ArenaLayoutList.h"

#include <cmath>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Counts.h"
#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// Metres; bounds the positions of pieces as well as their sizes.
constexpr float kMaxCoordinate = 1000.f;

// `N` numbers in [min, max] from the array `field`; `fallback` when the field is absent and
// optional, or faulty.
template <int N>
glm::vec<N, float> Numbers(JsonReader& reader, const json& obj, std::string_view field,
                           const std::string& where, float min, float max, bool required,
                           glm::vec<N, float> fallback) {
    // Only absence is excused: an optional field that is present gets the same range check as a
    // required one.
    if (!required && !obj.contains(field)) return fallback;
    glm::vec<N, float> out = fallback;
    // The span writes straight into the vector's components, which glm keeps next to each other in
    // memory.
    reader.Floats(obj, field, where, std::span<float>(&out[0], N), min, max);
    return out;
}

engine::Vec4 Colour(JsonReader& reader, const json& obj, std::string_view field,
                    const std::string& where, bool required, engine::Vec4 fallback) {
    // Alpha is held to 0..1 like the other channels, and a colour that is present needs all four
    // numbers.
    return Numbers<4>(reader, obj, field, where, 0.f, 1.f, required, fallback);
}

// The range applies to a value from the file; the fallback is returned unchecked.
float OptionalFloat(JsonReader& reader, const json& obj, std::string_view field,
                    const std::string& where, float min, float max, float fallback) {
    return obj.contains(field) ? reader.Float(obj, field, where, min, max) : fallback;
}

bool OptionalBool(JsonReader& reader, const json& obj, std::string_view field,
                  const std::string& where, bool fallback) {
    return obj.contains(field) ? reader.Bool(obj, field, where) : fallback;
}

// The floor the arenas share spans -24..24 on x and z; a pit keeps a metre inside the walls.
constexpr float kFloorHalf = 24.f;

// Called only when the arena has the key, so an arena without it keeps the default patch, whose
// present() is false.
VanishingFloor ReadVanishing(JsonReader& reader, const json& entry, const std::string& where) {
    VanishingFloor v;
    const json* obj = reader.Object(entry, "vanishingFloor", where);
    if (!obj) return v;
    const std::string at = where + ": vanishingFloor";
    v.center = Numbers<2>(reader, *obj, "at", at, -kFloorHalf, kFloorHalf, true, v.center);
    // At least one plate each way: an arena without a pit leaves the whole field out instead of
    // giving zero.
    v.columns = reader.Int(*obj, "columns", at, 1, 8);
    v.rows = reader.Int(*obj, "rows", at, 1, 8);
    v.plate = OptionalFloat(reader, *obj, "plate", at, 1.f, 4.f, v.plate);
    // A faulty patch comes back empty, and the size check below runs only on numbers that were
    // read properly.
    if (!reader.ok()) return {};
    // The patch is symmetric about its centre, so the edge farther from the origin decides. With 8
    // columns of 4 m plates half the patch is 16, so the centre may lie at most 7 from the middle
    // on x, as 7 + 16 = 23.
    const engine::Vec2 far = glm::abs(v.center) + v.half();
    if (far.x > kFloorHalf - 1.f || far.y > kFloorHalf - 1.f)
        reader.Fail(at, "the plates must keep a metre inside the walls (|at| + half the patch <= " +
                            std::to_string(int(kFloorHalf - 1.f)) + ")");
    return v;
}

ArenaPiece ReadPiece(JsonReader& reader, const json& entry, const std::string& where) {
    // The order must match ArenaPiece::Shape, because the index found here is cast to that enum.
    // The message below lists the names by hand, so a new shape has to be added there as well.
    static constexpr std::array<std::string_view, 5> kShapes = {"box", "cylinder", "sphere", "cone",
                                                                "ring"};
    ArenaPiece p;
    const std::string shape = reader.String(entry, "shape", where);
    if (!reader.ok()) return p;
    size_t s = 0;
    while (s < kShapes.size() && kShapes[s] != shape)
        ++s;
    if (s == kShapes.size()) {
        reader.Fail(where, "field 'shape' is \"" + shape +
                               "\", not one of box, cylinder, sphere, cone, ring");
        return p;
    }
    p.shape = static_cast<ArenaPiece::Shape>(s);
    p.center = Numbers<3>(reader, entry, "at", where, -kMaxCoordinate, kMaxCoordinate, true,
                          engine::Vec3{0.f});
    // The lower bound keeps every extent above zero.
    p.size =
        Numbers<3>(reader, entry, "size", where, 0.001f, kMaxCoordinate, true, engine::Vec3{1.f});
    p.colour = Colour(reader, entry, "colour", where, true, p.colour);
    p.yaw = OptionalFloat(reader, entry, "yaw", where, -720.f, 720.f, 0.f);
    p.roll = OptionalFloat(reader, entry, "roll", where, -360.f, 360.f, 0.f);
    // A piece in the file is not solid unless it says so, the opposite of the default in
    // ArenaPiece itself.
    p.solid = OptionalBool(reader, entry, "solid", where, false);
    p.emissive = OptionalFloat(reader, entry, "emissive", where, 0.f, 4.f, 0.f);
    p.shine = OptionalFloat(reader, entry, "shine", where, 0.f, 1.f, p.shine);
    p.shadow = OptionalBool(reader, entry, "shadow", where, true);
    p.detail = OptionalBool(reader, entry, "detail", where, false);
    if (reader.ok() && p.detail) {
        // Only what nobody can reach may go undrawn: the whole footprint beyond a wall's outer
        // face (the walls are a metre thick outside the floor).
        const bool square = std::fmod(std::abs(p.yaw), 90.f) == 0.f;
        // At 90 or 270 degrees the piece's x and z extents swap places; at 0 or 180 they stay. For
        // 270, the remainder by 90 is 0 and by 180 is 90, so it counts as turned.
        const bool turned = square && std::fmod(std::abs(p.yaw), 180.f) != 0.f;
        // At any other angle half the footprint's diagonal serves as the reach on both axes, which
        // covers the footprint at every yaw: a 6 by 8 piece counts as reaching 5 each way.
        const engine::Vec2 half =
            square
                ? (turned ? engine::Vec2(p.size.z, p.size.x) : engine::Vec2(p.size.x, p.size.z)) *
                      0.5f
                : engine::Vec2(glm::length(engine::Vec2(p.size.x, p.size.z)) * 0.5f);
        const float wall = kFloorHalf + 1.f;
        // Clearing the wall on one axis is enough, hence the "and". A box 10 wide at x = 31 starts
        // at 26, beyond 25, and passes whatever its z; at x = 29 it starts at 24 and needs z to
        // clear instead.
        if (std::abs(p.center.x) - half.x < wall && std::abs(p.center.z) - half.y < wall)
            reader.Fail(where,
                        "field 'detail' marks a piece that reaches inside the walls "
                        "(|at| - half its size must be >= " +
                            std::to_string(int(wall)) + " on x or z)");
    }
    return p;
}

ArenaGeneratorCall ReadGenerator(JsonReader& reader, const json& entry, const std::string& where) {
    ArenaGeneratorCall call;
    call.name = reader.String(entry, "generator", where);
    if (!reader.ok()) return call;
    // Points into the static table, so it stays valid after the loop; null means the name is
    // unknown.
    const ArenaLayoutList::Generator* kind = nullptr;
    for (const auto& g : ArenaLayoutList::kGenerators)
        if (g.name == call.name) kind = &g;
    if (!kind) {
        // The names are written out by hand here, so a generator added to kGenerators must be
        // added to this text too.
        reader.Fail(where, "field 'generator' is \"" + call.name +
                               "\", not one of skyline, tree rings, racking");
        return call;
    }
    call.count = reader.Int(entry, "count", where, 1, 1000);
    call.detail = OptionalBool(reader, entry, "detail", where, false);
    const json* colours = reader.Array(entry, "colours", where, 16);
    if (!colours) return call;
    // The count must match exactly, since each generator asks for a fixed number of colours: a
    // "racking" call with 3 or 5 is refused, only 4 will do.
    if (static_cast<int>(colours->size()) != kind->colours) {
        reader.Fail(where, "field 'colours' of \"" + call.name + "\" must hold " +
                               std::to_string(kind->colours) + " colours");
        return call;
    }
    for (size_t c = 0; c < colours->size() && reader.ok(); ++c) {
        // Colour looks up a named field of an object, while the entries here are bare arrays, so
        // each one is wrapped in an object with a single field. The label passed along still gives
        // the real index for the message.
        const json wrapped = {{"colour", (*colours)[c]}};
        call.colours.push_back(Colour(reader, wrapped, "colour",
                                      where + ": colours[" + std::to_string(c) + "]", true,
                                      engine::Vec4{1.f}));
    }
    return call;
}

SkyLook ReadSky(JsonReader& reader, const json& entry, const std::string& where) {
    SkyLook sky;
    engine::SkyMaterial& m = sky.material;
    m.name = reader.String(entry, "name", where);
    m.zenithColor = Numbers<3>(reader, entry, "zenith", where, 0.f, 1.f, true, m.zenithColor);
    m.horizonColor = Numbers<3>(reader, entry, "horizon", where, 0.f, 1.f, true, m.horizonColor);
    m.groundColor = Numbers<3>(reader, entry, "ground", where, 0.f, 1.f, true, m.groundColor);
    // Kept in a local until it is checked, so the material's own direction is replaced only by a
    // valid one. Each component must lie in -1..1, but the length is free.
    const engine::Vec3 toSun =
        Numbers<3>(reader, entry, "sunDirection", where, -1.f, 1.f, true, m.sunDirection);
    // This also refuses the zero vector, whose y is 0, so the normalize below never divides by a
    // zero length.
    if (reader.ok() && toSun.y <= 0.f)
        reader.Fail(where, "field 'sunDirection' must point above the horizon");
    // For example (0, 1, 1) becomes about (0, 0.707, 0.707).
    if (reader.ok()) m.sunDirection = glm::normalize(toSun);
    m.sunColor = Numbers<3>(reader, entry, "sunColor", where, 0.f, 1.f, true, m.sunColor);
    m.sunSize = OptionalFloat(reader, entry, "sunSize", where, 0.f, 0.5f, m.sunSize);
    m.sunGlow = OptionalFloat(reader, entry, "sunGlow", where, 0.f, 4.f, m.sunGlow);
    m.horizonSharpness =
        OptionalFloat(reader, entry, "horizonSharpness", where, 0.1f, 20.f, m.horizonSharpness);
    // Both light levels are required, unlike the sun's size and glow, which keep the material's
    // defaults when absent.
    sky.sun = reader.Float(entry, "sunLight", where, 0.f, 4.f);
    sky.ambient = reader.Float(entry, "ambient", where, 0.f, 4.f);
    return sky;
}

}  // namespace

AssetStatus ArenaLayoutList::Load(const std::filesystem::path& file, ArenaLayoutList& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    const json* skies = reader.Array(reader.root(), "skies", {}, 16);
    if (!skies) return reader.status();
    // The list is indexed by skybox number, so a short or long one is refused before any sky is
    // read.
    if (skies->size() != Counts::kSkies) {
        reader.Fail({}, "field 'skies' has " + std::to_string(skies->size()) + " skies, " +
                            std::to_string(Counts::kSkies) + " are needed");
        return reader.status();
    }
    std::vector<SkyLook> skyLooks;
    for (size_t n = 0; n < skies->size() && reader.ok(); ++n)
        skyLooks.push_back(ReadSky(reader, (*skies)[n], "skies[" + std::to_string(n) + "]"));
    if (!reader.ok()) return reader.status();

    const json* arenas = reader.Array(reader.root(), "arenas", {}, 16);
    if (!arenas) return reader.status();
    if (arenas->size() != Counts::kArenas) {
        reader.Fail({}, "field 'arenas' has " + std::to_string(arenas->size()) + " arenas, " +
                            std::to_string(Counts::kArenas) + " are needed");
        return reader.status();
    }

    // Sized up front and never grown, so the reference taken to each element in the loop stays
    // valid.
    std::vector<ArenaLayout> result(arenas->size());
    for (size_t n = 0; n < arenas->size() && reader.ok(); ++n) {
        const json& entry = (*arenas)[n];
        const std::string where = "arenas[" + std::to_string(n) + "]";
        ArenaLayout& a = result[n];
        a.name = reader.String(entry, "name", where);
        a.floor = Colour(reader, entry, "floor", where, true, a.floor);
        a.floorAlt = Colour(reader, entry, "floorAlt", where, true, a.floorAlt);
        a.wall = Colour(reader, entry, "wall", where, true, a.wall);
        a.wallHeight = reader.Float(entry, "wallHeight", where, 0.2f, 20.f);
        a.tiles = entry.contains("tiles") ? reader.Int(entry, "tiles", where, 1, 64) : a.tiles;
        a.stripes = OptionalBool(reader, entry, "stripes", where, a.stripes);
        a.border = Colour(reader, entry, "border", where, false, a.border);
        a.trim = Colour(reader, entry, "trim", where, false, a.trim);
        a.skirting = Colour(reader, entry, "skirting", where, false, a.skirting);
        a.wallLight = Colour(reader, entry, "wallLight", where, false, a.wallLight);
        a.pilasterEvery = OptionalFloat(reader, entry, "pilasterEvery", where, 0.f, 48.f, 0.f);
        a.outside = Colour(reader, entry, "outside", where, false, a.outside);
        a.outsideLevel =
            OptionalFloat(reader, entry, "outsideLevel", where, -200.f, 10.f, a.outsideLevel);
        a.fogStart = OptionalFloat(reader, entry, "fogStart", where, 0.f, 5000.f, a.fogStart);
        a.fogEnd = OptionalFloat(reader, entry, "fogEnd", where, 0.f, 5000.f, a.fogEnd);
        // Compared after the defaults are filled in, so one field alone can fail: a fogStart of
        // 250 without a fogEnd meets the default 200 and is refused. Equal distances are refused
        // too.
        if (reader.ok() && a.fogEnd <= a.fogStart)
            reader.Fail(where, "field 'fogEnd' must lie beyond 'fogStart'");
        if (entry.contains("vanishingFloor")) a.vanishing = ReadVanishing(reader, entry, where);
        const json* pieces = reader.Array(entry, "pieces", where, 2000);
        // Leaves the arena loop; the status check after it then returns the fault.
        if (!pieces) break;
        for (size_t k = 0; k < pieces->size() && reader.ok(); ++k) {
            const json& p = (*pieces)[k];
            const std::string at = where + ": pieces[" + std::to_string(k) + "]";
            // Checked first because the lookups that follow expect named fields. The presence of
            // "generator" alone decides which kind of entry it is, so a "shape" beside it is not
            // read.
            if (!p.is_object()) {
                reader.Fail(at, "must be an object");
            } else if (p.contains("generator")) {
                ArenaGeneratorCall call = ReadGenerator(reader, p, at);
                // Records how many plain pieces precede the call, which preserves its place in the
                // mixed array. For box, generator, box the value is 1; two generators in a row
                // share a value and keep their order within the generators list.
                call.at = a.pieces.size();
                a.generators.push_back(std::move(call));
            } else {
                a.pieces.push_back(ReadPiece(reader, p, at));
            }
        }
    }
    if (!reader.ok()) return reader.status();
    // Both lists are replaced together and only after everything has been read, so the caller
    // never holds new arenas with old skies.
    out.Arenas = std::move(result);
    out.Skies = std::move(skyLooks);
    return AssetStatus::Ok();
}
