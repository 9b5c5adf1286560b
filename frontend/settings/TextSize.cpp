/*
 * Holds one index into a table of text sizes and pushes that step's scale to the UI text each time
 * the index is set. Use() drops back to the first step, so Load() has to follow it to bring back
 * the saved choice. Step() moves on from the index in force and writes the new step's name to the
 * store at once.
 */
#include "frontend/settings/TextSize.h"

#include <algorithm>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

namespace {

// Not owned: the table handed to Use() has to stay alive while it is in use here.
const TextSizeData* steps = nullptr;
int current = 0;

void Apply(int index) {
    current = std::clamp(index, 0, static_cast<int>(TextSize::Steps().steps.size()) - 1);
    engine::Text::SetScale(TextSize::Steps().steps[current].scale, TextSize::Steps().ceiling);
}

}  // namespace

void TextSize::Use(const TextSizeData* data) {
    steps = data;
    Apply(0);  // until Load reads the save
}

const TextSizeData& TextSize::Steps() {
    static const TextSizeData fallback;
    return steps && !steps->steps.empty() ? *steps : fallback;
}

// Writes nothing: a name the table lacks stays in the store until the next Step() replaces it.
int TextSize::Load() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    int index = 0;
    if (store.HasKey(SaveKeys::TextSize)) {
        const std::string name = store.GetString(SaveKeys::TextSize, "");
        index = Steps().Find(name);
        if (index < 0) {
            engine::Log::Warning("settings: TextSize holds '" + name +
                                 "', not a text size; the first one is used");
            index = 0;
        }
    }
    Apply(index);
    return current;
}

int TextSize::Current() {
    return std::min(current, static_cast<int>(Steps().steps.size()) - 1);
}

int TextSize::Step(int add) {
    Apply(Current() + add);
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.SetString(SaveKeys::TextSize, Name());
    store.Save();
    return current;
}
