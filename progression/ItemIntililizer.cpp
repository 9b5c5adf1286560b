/*
 * Gives a character model its look by showing and hiding meshes. UpdateApperance hides every item
 * mesh, then shows the one that Worn reads from the save for each type; ActivateIt swaps a single
 * type's mesh for a preview and stores nothing.
 */
#include "progression/ItemIntililizer.h"

#include <set>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Shown.h"
#include "engine/store/SettingsStore.h"

namespace ShopsWork {

int ItemIntililizer::Worn(int n, int t, int count) {
    static std::set<std::string> warned;  // once per key, damaged value and run
    const std::string key = SaveKeys::Item(n, t);
    const int k = engine::SettingsStore::Instance().GetInt(key, -1);
    // -1 is both the default for an absent key and the value for nothing worn, so it passes
    // silently. With a count of 3, values 0 to 2 pass and 3 does not.
    if (k >= -1 && k < count) return k;
    if (warned.insert(key + "=" + std::to_string(k)).second)
        engine::Log::Warning("stored " + key + " = " + std::to_string(k) + " is no item of the " +
                             std::to_string(count) + " of its type; nothing is worn");
    return -1;
}

void ItemIntililizer::itemType::ActivateIt(int itemNum) {
    if (itemNum == CurrentNum) return;
    if (itemNum < -1 || itemNum >= static_cast<int>(Item.size())) return;
    // The old mesh is hidden before CurrentNum changes, because CurrentNum is what identifies it.
    if (CurrentNum != -1)
        engine::Show(Item[CurrentNum].ItemObject, false);
    else
        engine::Show(DefaultObj, false);
    CurrentNum = itemNum;
    if (itemNum != -1)
        engine::Show(Item[itemNum].ItemObject, true);
    else
        engine::Show(DefaultObj, true);
}

void ItemIntililizer::OnEnable() {
    instance = this;
}

void ItemIntililizer::Start() {
    instance = this;
    UpdateApperance();
}

void ItemIntililizer::UpdateApperance() {
    for (size_t t = 0; t < ItemTypes.size(); ++t) {
        itemType& type = ItemTypes[t];
        for (item& i : type.Item)
            engine::Show(i.ItemObject, false);
        const int k =
            Worn(character, static_cast<int>(type.ItemType), static_cast<int>(type.Item.size()));
        if (k != -1) {
            engine::Show(type.Item[k].ItemObject, true);
            engine::Show(type.DefaultObj, false);
        }
    }
}

}  // namespace ShopsWork
