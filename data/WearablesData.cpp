/*
 * Loads the shop's wearables from JSON into one item list per type. Load walks the type names in
 * order, so the index of a name is also the index of its list and the type number handed to the
 * look check. Items gather in a local result that replaces `out` only when the reader has reported
 * no fault.
 */
#include "data/WearablesData.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

constexpr int kMaxPrice = 1000000;

// "#rrggbb" as a colour; false when it is not written that way.
bool ParseColour(const std::string& text, engine::Vec3& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    // The digits are checked first because strtol would accept a sign or a space and stop quietly
    // at a bad character.
    for (size_t k = 1; k < 7; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
    // Channel c is the digit pair at 1 + 2 * c: in "#d83a3a" red is "d8", 216, giving 216 / 255 =
    // 0.847.
    for (int c = 0; c < 3; ++c)
        out[c] =
            static_cast<float>(std::strtol(text.substr(1 + 2 * c, 2).c_str(), nullptr, 16)) / 255.f;
    return true;
}

// Returns white when the field cannot be read or is no colour; the fault stays in the reader, so
// the caller tests that and not the value.
engine::Vec3 ReadColour(JsonReader& reader, const json& e, std::string_view field,
                        const std::string& where) {
    engine::Vec3 colour(1.f);
    const std::string text = reader.String(e, field, where);
    if (reader.ok() && !ParseColour(text, colour))
        reader.Fail(where, "field '" + std::string(field) + "' must be a colour written #rrggbb");
    return colour;
}

}  // namespace

AssetStatus WearablesData::Load(const std::filesystem::path& file, WearablesData& out,
                                const LookCheck& knownLook) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    WearablesData result;
    for (int t = 0; t < kTypeCount && reader.ok(); ++t) {
        const std::string type(kTypeNames[t]);
        const json* list = reader.Array(reader.root(), type, {}, 64);
        if (!list) break;
        if (list->empty() || static_cast<int>(list->size()) > kMaxItems) {
            reader.Fail({}, "field '" + type + "' must hold 1 to " + std::to_string(kMaxItems) +
                                " items, not " + std::to_string(list->size()));
            break;
        }
        for (size_t i = 0; i < list->size() && reader.ok(); ++i) {
            const json& e = (*list)[i];
            const std::string where = type + "[" + std::to_string(i) + "]";
            Item item;
            item.name = reader.String(e, "name", where);
            if (reader.ok() && item.name.empty())
                reader.Fail(where, "field 'name' must not be empty");
            item.Price = reader.Int(e, "Price", where, 0, kMaxPrice);
            item.look = reader.String(e, "look", where);
            // An empty check would throw if called, so it is tested first and then accepts any
            // look.
            if (reader.ok() && knownLook && !knownLook(t, item.look))
                reader.Fail(where, "field 'look' names no " + type + " look: '" + item.look + "'");
            item.colour = ReadColour(reader, e, "colour", where);
            item.trim = ReadColour(reader, e, "trim", where);
            result.types[t].push_back(std::move(item));
        }
    }
    if (!reader.ok()) return reader.status();
    out = std::move(result);
    return AssetStatus::Ok();
}
