/*
 * Turns the card file's character names into typed lists, with a template looked up for each
 * entry. Load runs the player, enemy and level sections in turn through one reader, which keeps
 * the first fault and makes the later reads come back empty. ReadType and Resolve do the work the
 * lists share, while ReadPlayers and ReadEnemies add each list's own rules on order and side.
 * Everything gathers in a local result that replaces the caller's only at the end.
 */
#include "data/CardLists.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

using nlohmann::json;

namespace {

// On a fault this returns CamSecurity, which is also a real answer, so callers must ask
// reader.ok() before they trust the type. The name "random" converts to a type but is refused,
// since a card has to stand for one definite character.
PlayerType ReadType(JsonReader& reader, const json& entry, std::string_view field,
                    const std::string& where) {
    const std::string name = reader.String(entry, field, where);
    if (!reader.ok()) return PlayerType::CamSecurity;
    const auto type = PlayerTypeFromName(name);
    if (!type || *type == PlayerType::random) {
        reader.Fail(where, "field '" + std::string(field) + "' names no character: '" + name + "'");
        return PlayerType::CamSecurity;
    }
    return *type;
}

// An empty resolver is allowed and gives an empty template without a fault. Once a resolver is
// passed, an empty template from it is a fault, so a character nobody built stops the load.
engine::Template Resolve(JsonReader& reader, const CardLists::Resolver& resolver, PlayerType type,
                         const std::string& where) {
    if (!resolver) return {};
    engine::Template t = resolver(type);
    if (!t)
        reader.Fail(where, "no character template is built for '" +
                               std::string(PlayerTypeName(type)) + "'");
    return t;
}

// Reads one side's player cards. Entry i must be the character whose enum value is firstType + i,
// so a card's position and its type can stand in for each other; that relies on each side's values
// being consecutive in PlayerType.
void ReadPlayers(JsonReader& reader, const json& list, std::string_view field, int firstType,
                 int count, const CardLists::Resolver& resolver,
                 std::vector<PlayerCardList::PlayerData>& out) {
    const json* arr = reader.Array(list, field, "PlayerCardList", 64);
    if (!arr) return;
    if (static_cast<int>(arr->size()) != count) {
        reader.Fail("PlayerCardList", "field '" + std::string(field) + "' must hold exactly " +
                                          std::to_string(count) + " characters");
        return;
    }
    for (int i = 0; i < count && reader.ok(); ++i) {
        const std::string where =
            "PlayerCardList: " + std::string(field) + "[" + std::to_string(i) + "]";
        PlayerCardList::PlayerData d;
        d.Name = ReadType(reader, (*arr)[i], "Name", where);
        if (reader.ok() && static_cast<int>(d.Name) != firstType + i) {
            reader.Fail(where,
                        "must be '" +
                            std::string(PlayerTypeName(static_cast<PlayerType>(firstType + i))) +
                            "' (entries follow the character order)");
            return;
        }
        d.Price = reader.Float((*arr)[i], "Price", where, 0.f, 1e9f);
        d.isUnlocked = reader.Bool((*arr)[i], "isUnlocked", where);
        d.Template = Resolve(reader, resolver, d.Name, where);
        out.push_back(std::move(d));
    }
}

// Unlike the player lists, these have no fixed length or order and may repeat a character. They
// must hold at least one entry, and each must belong to the side the list is for.
void ReadEnemies(JsonReader& reader, const json& list, std::string_view field, bool zorbulSide,
                 const CardLists::Resolver& resolver, std::vector<EnemyCardList::EnemyData>& out) {
    const json* arr = reader.Array(list, field, "EnemyCardList", 64);
    if (!arr) return;
    if (arr->empty()) {
        reader.Fail("EnemyCardList", "field '" + std::string(field) + "' must not be empty");
        return;
    }
    for (size_t i = 0; i < arr->size() && reader.ok(); ++i) {
        const std::string where =
            "EnemyCardList: " + std::string(field) + "[" + std::to_string(i) + "]";
        EnemyCardList::EnemyData d;
        d.Name = ReadType(reader, (*arr)[i], "Name", where);
        if (reader.ok() && IsZorbul(d.Name) != zorbulSide) {
            reader.Fail(where, std::string("must name a ") +
                                   (zorbulSide ? "Zorbul" : "camera-headed") + " character");
            return;
        }
        d.Template = Resolve(reader, resolver, d.Name, where);
        out.push_back(std::move(d));
    }
}

}  // namespace

// Players and enemies have separate resolvers, so the same character can have a different template
// in each role.
AssetStatus CardLists::Load(const std::filesystem::path& file, CardLists& out,
                            const Resolver& playerTemplate, const Resolver& enemyTemplate) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    CardLists result;

    if (const json* players = reader.Object(reader.root(), "PlayerCardList", {})) {
        ReadPlayers(reader, *players, "CameraManData", 0, kCameraManCount, playerTemplate,
                    result.players.CameraManData);
        ReadPlayers(reader, *players, "ZorbulData", static_cast<int>(PlayerType::ZorbulSimple),
                    kZorbulCount, playerTemplate, result.players.ZorbulData);
    }
    if (const json* enemies = reader.Object(reader.root(), "EnemyCardList", {})) {
        ReadEnemies(reader, *enemies, "_TVenemyData", false, enemyTemplate,
                    result.enemies._TVenemyData);
        ReadEnemies(reader, *enemies, "_ZorbulEnemyData", true, enemyTemplate,
                    result.enemies._ZorbulEnemyData);
    }
    if (const json* levels = reader.Object(reader.root(), "LevelCardList", {})) {
        // This list may be empty, and its entries may name a character of either side.
        if (const json* arr = reader.Array(*levels, "OneVsOne", "LevelCardList", 256)) {
            for (size_t i = 0; i < arr->size() && reader.ok(); ++i) {
                const std::string where = "LevelCardList: OneVsOne[" + std::to_string(i) + "]";
                LevelCardList::data d;
                d.EnemyType = ReadType(reader, (*arr)[i], "EnemyType", where);
                d.PlayersImg = reader.String((*arr)[i], "PlayersImg", where);
                result.levels.OneVsOne.push_back(std::move(d));
            }
        }
    }
    if (!reader.ok()) return reader.status();
    out = std::move(result);
    return AssetStatus::Ok();
}
