/*
 * Reads the promoted games and refuses the whole file at the first entry that doesn't hold up.
 * Each entry passes through name, link, colour and artwork in that order, since the painter needs
 * the colour to draw the picture. The finished list replaces the caller's only after the last
 * check.
 */
#include "data/QX_CustomAdData.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "engine/system/AddressOpener.h"

using nlohmann::json;

// Works in one pass, remembering the character before. "com.game" passes, while "game" has no dot
// and "com..game" has an empty part.
bool QX_CustomAdData::IsPackageId(const std::string& link) {
    if (link.empty() || link.size() > 150) return false;
    bool sawDot = false;
    // Starting as if a dot had just been read makes a leading dot count as an empty part.
    char previous = '.';
    for (const char c : link) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char may hold for bytes outside ASCII.
        const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        if (c == '.') {
            if (previous == '.') return false;  // an empty part
            sawDot = true;
        } else if (!word) {
            return false;
        }
        previous = c;
    }
    // A last character of '.' would leave the final part empty, which the loop can't notice by
    // itself.
    return sawDot && previous != '.';
}

AssetStatus QX_CustomAdData::Load(const std::filesystem::path& file, QX_CustomAdData& out,
                                  const Painter& painter) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    QX_CustomAdData data;
    data.storeDetailsUrlPrefix = reader.String(reader.root(), "storeDetailsUrlPrefix", "");
    // Checked once here, for the prefix that all the links share; a prefix that could not be read
    // is not judged a second time.
    if (reader.ok() && !engine::AddressOpener::IsAllowed(data.storeDetailsUrlPrefix))
        reader.Fail("", "field 'storeDetailsUrlPrefix' is not an address the game may open");
    const json* ads = reader.ok() ? reader.Array(reader.root(), "_ads", "", 32) : nullptr;
    for (size_t i = 0; ads && i < ads->size() && reader.ok(); ++i) {
        const std::string where = "_ads[" + std::to_string(i) + "]";
        const json& entry = (*ads)[i];
        AdData ad;
        ad._name = reader.String(entry, "_name", where);
        if (reader.ok() && ad._name.empty()) reader.Fail(where, "field '_name' is empty");
        ad._link = reader.String(entry, "_link", where);
        if (reader.ok() && !IsPackageId(ad._link))
            reader.Fail(where, "field '_link' is not a package identifier: '" + ad._link + "'");
        const json* colour = reader.ok() ? reader.Array(entry, "_color", where, 4) : nullptr;
        if (colour && colour->size() != 4) reader.Fail(where, "field '_color' needs 4 channels");
        // The loop indexes four channels without looking at the size, so it relies on the reader
        // having failed above for a shorter array.
        for (int c = 0; colour && reader.ok() && c < 4; ++c) {
            const json& v = (*colour)[c];
            if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
                reader.Fail(where, "field '_color' channels must be numbers in 0..1");
            else
                ad._color[c] = v.get<float>();
        }
        const std::string art = reader.String(entry, "_bannerSprite", where);
        // Without a painter the artwork name must still be present as a string, but whether it
        // names a picture goes unchecked.
        if (reader.ok() && painter) {
            ad._bannerSprite = painter(art, ad._color);
            if (!ad._bannerSprite)
                reader.Fail(where, "field '_bannerSprite' names no artwork: '" + art + "'");
        }
        data._ads.push_back(std::move(ad));
    }
    if (!reader.ok()) return reader.status();
    out = std::move(data);
    return AssetStatus::Ok();
}
