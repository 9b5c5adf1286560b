/*
 * Loads the spin wheel's cooldown, its turning curves and its prizes, checking that the wheel can
 * be filled and that a draw can succeed. Load walks the file from the top and leaves each prize to
 * ReadPrize, which in turn uses the picture, colour and reward readers. These helpers return a
 * usable default after a fault and record the fault in the shared reader. Load looks at that
 * record before it replaces the caller's data, so the defaults never get out.
 */
#include "data/SpinWheelData.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using engine::Image;
using nlohmann::json;

namespace {

// The shapes a prize may be pictured with.
constexpr std::array<std::pair<const char*, Image::Shape>, 10> kShapes = {{
    {"Coin", Image::Shape::Coin},
    {"Star", Image::Shape::Star},
    {"Heart", Image::Shape::Heart},
    {"Check", Image::Shape::Check},
    {"Plus", Image::Shape::Plus},
    {"Play", Image::Shape::Play},
    {"Circle", Image::Shape::Circle},
    {"Ring", Image::Shape::Ring},
    {"Gear", Image::Shape::Gear},
    {"Restart", Image::Shape::Restart},
}};

// Accepts three or four channels. [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1), since the alpha
// keeps the value the colour starts with.
engine::Vec4 ReadColour(JsonReader& reader, const json& obj, std::string_view field,
                        const std::string& where) {
    const json* arr = reader.Array(obj, field, where, 16);
    if (!arr) return engine::Vec4(1.f);
    if (arr->size() != 3 && arr->size() != 4) {
        reader.Fail(where, "field '" + std::string(field) + "' must hold 3 or 4 numbers (r, g, b)");
        return engine::Vec4(1.f);
    }
    engine::Vec4 c(1.f);
    for (size_t i = 0; i < arr->size(); ++i) {
        const json& v = (*arr)[i];
        // The type is tested first because get<double>() throws on a string or another non-number.
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
            reader.Fail(where, "field '" + std::string(field) + "' holds a value outside 0 to 1");
            return engine::Vec4(1.f);
        }
        c[static_cast<int>(i)] = v.get<float>();
    }
    return c;
}

// Shape names are matched exactly against kShapes. The colour is read only once the shape is
// known, so a bad shape is the fault that gets reported.
PrizePicture ReadPicture(JsonReader& reader, const json& prize, const std::string& where) {
    PrizePicture p;
    const json* sp = reader.Object(prize, "_sp", where);
    if (!sp) return p;
    const std::string shape = reader.String(*sp, "shape", where + ": _sp");
    if (!reader.ok()) return p;
    bool known = false;
    for (const auto& [name, s] : kShapes)
        if (shape == name) {
            p.shape = s;
            known = true;
        }
    // The message lists the accepted names from the table itself, so a shape added to kShapes
    // shows up here without further work.
    if (!known) {
        std::string names;
        for (const auto& entry : kShapes)
            names += std::string(names.empty() ? "" : ", ") + entry.first;
        reader.Fail(where + ": _sp",
                    "field 'shape' names no picture: '" + shape + "' (one of " + names + ")");
        return p;
    }
    p.color = ReadColour(reader, *sp, "color", where + ": _sp");
    return p;
}

// Reads one payment of a prize: the save key, the amount and whether the amount is added. A
// missing "prefsValue" or "addValue" keeps the default of multiReward, while "value" is read every
// time.
multiReward ReadEntry(JsonReader& reader, const json& entry, const std::string& where) {
    multiReward r;
    if (entry.is_object() && entry.contains("prefsValue"))
        r.prefsValue = reader.String(entry, "prefsValue", where);
    // This tests the result, not the field, so an empty string in the file is refused just like a
    // key left empty for want of the field.
    if (reader.ok() && r.prefsValue.empty())
        reader.Fail(where, "field 'prefsValue' must name a settings key");
    // A prize waiting to be paid is kept as "<key>+<amount>" lines.
    if (reader.ok() && r.prefsValue.find_first_of("+=\n") != std::string::npos)
        reader.Fail(where, "field 'prefsValue' must not hold '+', '=' or a line break");
    // The amount may be negative. Both limits fit a 32-bit int, but adding several such amounts to
    // a balance may not.
    r.value = reader.Int(entry, "value", where, -1000000000, 1000000000);
    if (entry.is_object() && entry.contains("addValue"))
        r.addValue = reader.Bool(entry, "addValue", where);
    return r;
}

// Assembles one prize. `where` names the prize in messages and is extended for nested parts, as in
// "prize 2: _rewards[0]", with both indexes counted from 0.
QX_Reward ReadPrize(JsonReader& reader, const json& obj, const std::string& where) {
    QX_Reward p;
    p._name = reader.String(obj, "_name", where);
    if (reader.ok() && p._name.empty()) reader.Fail(where, "field '_name' must not be empty");
    p._sp = ReadPicture(reader, obj, where);
    // A prize without a priority keeps the default weight of 100, so one authored with 50 weighs
    // half as much.
    if (obj.is_object() && obj.contains("priority"))
        p.priority = reader.Int(obj, "priority", where, 0, 1000000);
    p.sliceColor = ReadColour(reader, obj, "sliceColor", where);
    const json* rewards = reader.Array(obj, "_rewards", where, 64);
    if (!rewards) return p;
    if (rewards->empty()) reader.Fail(where, "field '_rewards' must hold at least one entry");
    // The order of the file is kept, because the rewards are paid in that order.
    for (size_t i = 0; i < rewards->size() && reader.ok(); ++i)
        p._rewards.push_back(
            ReadEntry(reader, (*rewards)[i], where + ": _rewards[" + std::to_string(i) + "]"));
    return p;
}

}  // namespace

// The three parts are read independently, each filling the local `data`; nothing reaches `out`
// until the final check of the reader. TimeToOpen is in milliseconds, from 60000 (one minute) up
// to 366 days.
AssetStatus SpinWheelData::Load(const std::filesystem::path& file, SpinWheelData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    const json& root = reader.root();
    SpinWheelData data;

    // At least a minute: the cooldown left at a few milliseconds makes every spin free.
    data.TimeToOpen = reader.Float(root, "TimeToOpen", {}, 60000.f, 366.f * 24 * 3600 * 1000);

    // Each curve is stored as just its power, from 1 to 10.
    if (const json* curves = reader.Array(root, "animationCurves", {}, 64)) {
        if (curves->empty())
            reader.Fail({}, "field 'animationCurves' must hold at least one curve");
        for (size_t i = 0; i < curves->size() && reader.ok(); ++i)
            data.animationCurves.push_back({reader.Float(
                (*curves)[i], "power", "animationCurves[" + std::to_string(i) + "]", 1.f, 10.f)});
    }

    // The count is checked before any prize is read, so an overlong list is refused without
    // looking at its entries.
    if (const json* prizes = reader.Array(root, "prize", {}, 64)) {
        if (prizes->empty())
            reader.Fail({}, "field 'prize' holds no prizes (the wheel needs at least one)");
        else if (prizes->size() > static_cast<size_t>(kMaxPrizes))
            reader.Fail({}, "field 'prize' holds " + std::to_string(prizes->size()) +
                                " prizes, at most " + std::to_string(kMaxPrizes) +
                                " fit the wheel");
        for (size_t i = 0; i < prizes->size() && reader.ok(); ++i)
            data.prize.push_back(ReadPrize(reader, (*prizes)[i], "prize " + std::to_string(i)));
        // Weights of 100, 0 and 0 are enough, as one prize can be drawn; with 0 for all of them a
        // draw would have nothing to choose from.
        bool drawable = false;
        for (const QX_Reward& p : data.prize)
            drawable = drawable || p.priority > 0;
        // The ok() test keeps this message for lists that were read in full; an empty list or a
        // faulty prize has already been reported.
        if (reader.ok() && !drawable)
            reader.Fail({}, "field 'prize': every priority is 0, so no prize can be drawn");
    }

    if (!reader.ok()) return reader.status();
    out = std::move(data);
    return AssetStatus::Ok();
}
