/*
 * Builds the closing line by reading the settings store key by key, so it shows the values held at
 * the moment of the call and changes none. Loops over the roster, the wearable types and the maps
 * gather the lists, and one concatenation joins them to the single values.
 */
#include "app/SaveSummary.h"

#include "content/GameAssets.h"
#include "data/Counts.h"
#include "data/RosterData.h"
#include "data/SaveKeys.h"
#include "data/WearablesData.h"
#include "engine/store/SettingsStore.h"

namespace app {
namespace {

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += ',';
    list += item;
}

std::string OrDash(const std::string& list) {
    return list.empty() ? "-" : list;
}

}  // namespace

std::string SaveSummary() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // A key that was never stored prints its fallback, so music=-1 can be told from a stored 0.
    const auto value = [&store](std::string_view key, int fallback) {
        return std::to_string(store.GetInt(key, fallback));
    };
    const int characters = static_cast<int>(content::RosterAssets().characters.size());
    const WearablesData& wear = content::WearablesAssets();

    std::string owned, items, worn, unlocked;
    for (int n = 0; n < characters; ++n)
        if (store.GetInt(SaveKeys::Cars(n), 0) == 1) Append(owned, std::to_string(n));
    for (int t = 0; t < WearablesData::kTypeCount; ++t) {
        const std::string type(WearablesData::kTypeNames[t]);
        for (int i = 0; i < static_cast<int>(wear.types[t].size()); ++i)
            if (store.GetInt(SaveKeys::ItemIsUnlocked(t, i), 0) == 1)
                Append(items, type + std::to_string(i));
        // Here -1 means nothing worn, so the test is k >= 0 and item 0 still counts: character 1
        // with item 0 of Caps gives 1:Caps0.
        for (int n = 0; n < characters; ++n)
            if (const int k = store.GetInt(SaveKeys::Item(n, t), -1); k >= 0)
                Append(worn, std::to_string(n) + ":" + type + std::to_string(k));
    }
    // Maps at zero are listed too, so an entry's position is its map number. That is also why this
    // list goes without OrDash.
    for (int m = 0; m < Counts::kMaps; ++m)
        Append(unlocked, value(SaveKeys::ULevels(m), 0));

    return "save: balance=" + value(SaveKeys::Coins, 0) +
           " pending=" + value(SaveKeys::PendingPrize, 0) +
           " selected=" + value(SaveKeys::SelectedPlayer, 0) + " owned=" + OrDash(owned) +
           " items=" + OrDash(items) + " worn=" + OrDash(worn) +
           " music=" + value(SaveKeys::Music, -1) + " sfx=" + value(SaveKeys::Sfx, -1) +
           " unlocked=" + unlocked + " streak=" + value(SaveKeys::lastReward, -1) +
           " player_level=" + value(SaveKeys::PlayerLevel, 1) + " xp=" + value(SaveKeys::Xp, 0) +
           " quests_done=" + value(SaveKeys::QuestsDone, 0);
}

}  // namespace app
