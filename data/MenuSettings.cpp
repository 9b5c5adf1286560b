/*
 * Reads the two store addresses and then the avatars into a local object, moved to the caller only
 * when the reader holds no fault. Addresses are checked at load, against the rule AddressOpener
 * itself supplies, so a bad one is reported with its field name.
 */
#include "data/MenuSettings.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "engine/system/AddressOpener.h"

using nlohmann::json;

namespace {

// The fault text in Load states this number as well; keep the two in step.
constexpr std::size_t kMaxAvatars = 24;

// Returns the address even when it was refused; the fault kept in the reader makes Load discard
// it.
std::string ReadAddress(JsonReader& reader, const json& root, const char* field) {
    const std::string address = reader.String(root, field, "");
    if (reader.ok() && !engine::AddressOpener::IsAllowed(address))
        reader.Fail("",
                    std::string("field '") + field + "' must be an http, https or market address");
    return address;
}

}  // namespace

AssetStatus MenuSettings::Load(const std::filesystem::path& file, MenuSettings& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    const json& root = reader.root();
    MenuSettings read;
    read.gameStorePageUrl = ReadAddress(reader, root, "gameStorePageUrl");
    read.developerStorePageUrl = ReadAddress(reader, root, "developerStorePageUrl");
    const json* avatars = reader.ok() ? reader.Array(root, "avatars", "", 64) : nullptr;
    if (avatars && (avatars->empty() || avatars->size() > kMaxAvatars))
        reader.Fail("", "field 'avatars' must hold 1 to 24 avatars");
    for (std::size_t i = 0; avatars && reader.ok() && i < avatars->size(); ++i) {
        const std::string where = "avatars[" + std::to_string(i) + "]";
        const json& entry = (*avatars)[i];
        Avatar a;
        const std::string name = reader.String(entry, "character", where);
        const auto type = PlayerTypeFromName(name);
        // "random" can be a valid PlayerType but is no single character to portray, so it is
        // refused along with unknown names.
        if (reader.ok() && (!type || *type == PlayerType::random)) {
            reader.Fail(where, "field 'character' names no character: '" + name + "'");
            break;
        }
        // The guard matters after a failed String read: the test above is then skipped and type
        // may be empty.
        if (type) a.character = *type;
        const json* colour = reader.Array(entry, "background", where, 4);
        // The cap of 4 lets an [r, g, b, a] colour get as far as this clearer message; alpha is
        // not accepted.
        if (colour && colour->size() != 3)
            reader.Fail(where, "field 'background' must be [r, g, b]");
        for (int c = 0; colour && reader.ok() && c < 3; ++c) {
            const json& v = (*colour)[static_cast<std::size_t>(c)];
            if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) {
                reader.Fail(where, "field 'background' must be three numbers from 0 to 1");
                break;
            }
            a.background[c] = v.get<float>();
        }
        read.avatars.push_back(a);
    }
    if (!reader.ok()) return reader.status();
    out = std::move(read);
    return AssetStatus::Ok();
}
