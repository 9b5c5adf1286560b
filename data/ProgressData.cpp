/*
 * Turns the progress file into checked tables, building them in a local copy that reaches the
 * caller only once everything has passed. Load reads the levels first, then the battle experience
 * and the quests per day, and last the two goal lists through one shared reader. The first fault
 * ends the load with the reader's status. The words for what a goal counts are tied to the
 * enumeration by position alone.
 */
#include "data/ProgressData.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

namespace {

// The order is that of ProgressData::Count, because ReadGoals casts an index in here to the enum
// and CountName does the reverse. A new count needs its word at the same position in both.
constexpr std::array kCountNames = {"wins",      "knockouts", "battles", "attacker",
                                    "defender",  "stars",     "maps",    "fighters",
                                    "wearables", "level",     "quests"};

// Quests count what one battle adds; the rest is a standing of the whole save.
bool FitsQuest(ProgressData::Count c) {
    // Relies on the enum's order: Stars is the last count a battle adds to, so Maps and whatever
    // follows it are refused.
    return c <= ProgressData::Count::Stars;
}

// Appends the goals to `out` as they pass, so after a fault it may hold a part of the list; Load
// passes its local copy, which is then dropped.
bool ReadGoals(JsonReader& reader, const char* field, bool quest,
               std::vector<ProgressData::Goal>& out) {
    const nlohmann::json* list = reader.Array(reader.root(), field, {}, 64);
    if (!list) return false;
    for (size_t i = 0; i < list->size() && reader.ok(); ++i) {
        const std::string where =
            std::string(quest ? "quest " : "achievement ") + std::to_string(i + 1);
        const nlohmann::json& g = (*list)[i];
        ProgressData::Goal goal;
        goal.name = reader.String(g, "name", where);
        goal.text = reader.String(g, "text", where);
        const std::string count = reader.String(g, "count", where);
        goal.target = reader.Int(g, "target", where, 1, 1000000);
        // Achievements keep the default of 0 coins, and a "coins" field in one is not looked at.
        if (quest) goal.coins = reader.Int(g, "coins", where, 1, 100000);
        if (!reader.ok()) return false;
        bool known = false;
        for (size_t k = 0; k < kCountNames.size(); ++k)
            if (count == kCountNames[k]) {
                goal.count = static_cast<ProgressData::Count>(k);
                known = true;
            }
        // A standing of the save keeps no count of sides played.
        const bool side = goal.count == ProgressData::Count::Attacker ||
                          goal.count == ProgressData::Count::Defender;
        // An unknown word leaves goal.count at Wins, so `known` has to be tested too. For example,
        // "maps" is refused for a quest and "attacker" for an achievement.
        if (!known || (quest && !FitsQuest(goal.count)) || (!quest && side)) {
            reader.Fail(where, std::string("field 'count' names nothing ") +
                                   (quest ? "a quest" : "an achievement") + " can count: '" +
                                   count + "'");
            return false;
        }
        if (goal.name.empty() || goal.text.empty()) {
            reader.Fail(where, "fields 'name' and 'text' must not be empty");
            return false;
        }
        out.push_back(std::move(goal));
    }
    return reader.ok();
}

}  // namespace

const char* ProgressData::CountName(Count count) {
    return kCountNames[static_cast<size_t>(count)];
}

AssetStatus ProgressData::Load(const std::filesystem::path& file, ProgressData& out) {
    JsonReader reader(file);
    if (!reader.Parse()) return reader.status();
    ProgressData data;
    const nlohmann::json* levels = reader.Array(reader.root(), "levels", {}, 200);
    if (!levels) return reader.status();
    int previous = 0;
    for (size_t i = 0; i < levels->size() && reader.ok(); ++i) {
        // Level 1 has no entry, so the entry at index 0 is reported as level 2.
        const std::string where = "level " + std::to_string(i + 2);
        Level level;
        level.xp = reader.Int((*levels)[i], "xp", where, 1, 100000000);
        level.coins = reader.Int((*levels)[i], "coins", where, 0, 100000);
        // Equal values are refused as well: 100 followed by 100 fails at level 3. The first entry
        // is compared with 0.
        if (reader.ok() && level.xp <= previous)
            reader.Fail(where, "field 'xp' must be more than the level before needs");
        previous = level.xp;
        data.levels.push_back(level);
    }
    if (const nlohmann::json* xp = reader.Object(reader.root(), "battleXp", {})) {
        data.winXp = reader.Int(*xp, "win", "battleXp", 0, 100000);
        data.starXp = reader.Int(*xp, "perStar", "battleXp", 0, 100000);
        data.lossXp = reader.Int(*xp, "loss", "battleXp", 0, 100000);
    }
    data.questsPerDay = reader.Int(reader.root(), "questsPerDay", {}, 1, 8);
    if (!reader.ok()) return reader.status();
    if (!ReadGoals(reader, "quests", true, data.quests)) return reader.status();
    // A day's draw needs enough quests to fill its slots: with questsPerDay at 3, a list of two is
    // refused.
    if (data.quests.size() < static_cast<size_t>(data.questsPerDay)) {
        reader.Fail({}, "field 'quests' must hold at least 'questsPerDay' quests");
        return reader.status();
    }
    if (!ReadGoals(reader, "achievements", false, data.achievements)) return reader.status();
    out = std::move(data);
    return AssetStatus::Ok();
}
