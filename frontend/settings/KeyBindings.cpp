/*
 * Keeps the player's key choices in the settings store and puts them on the input system. Load
 * lays the stored keys over the defaults, Choose changes a binding and stores the result, and
 * Reset clears both sides. The store holds key names under one entry per action, and an action
 * without an entry runs on its default.
 */
#include "frontend/settings/KeyBindings.h"

#include <iterator>
#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr int kActions = static_cast<int>(engine::Action::Count);
// StoreKey indexes the names by action number, so a new action needs its name at the same
// position.
static_assert(std::size(SaveKeys::kActionNames) == kActions);

std::string StoreKey(engine::Action action) {
    return std::string(SaveKeys::KeyPrefix) + SaveKeys::kActionNames[static_cast<int>(action)];
}

}  // namespace

void KeyBindings::Load() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    engine::Input::ResetBindings();
    for (int a = 0; a < kActions; ++a) {
        const auto action = static_cast<engine::Action>(a);
        if (!store.HasKey(StoreKey(action))) continue;
        const std::string name = store.GetString(StoreKey(action), "");
        if (!engine::Input::Bind(action, engine::Input::KeyNamed(name)))
            engine::Log::Warning("settings: " + StoreKey(action) + " holds '" + name +
                                 "', not a key for it; the default stays");
    }
}

bool KeyBindings::Choose(engine::Action action, engine::Key key) {
    // Read before Bind replaces it: with A on W and B on S, choosing S for A hands W to B.
    const engine::Key old = engine::Input::BoundKey(action);
    if (!engine::Input::Bind(action, key)) return false;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    for (int a = 0; a < kActions; ++a) {
        const auto other = static_cast<engine::Action>(a);
        if (other != action && engine::Input::BoundKey(other) == key) {
            engine::Input::Bind(other, old);
            store.SetString(StoreKey(other), engine::Input::KeyName(old));
        }
    }
    store.SetString(StoreKey(action), engine::Input::KeyName(key));
    // One save covers both halves of a swap.
    store.Save();
    return true;
}

void KeyBindings::Reset() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    for (int a = 0; a < kActions; ++a)
        store.DeleteKey(StoreKey(static_cast<engine::Action>(a)));
    store.Save();
    engine::Input::ResetBindings();
}
