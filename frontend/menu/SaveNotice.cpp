/*
 * Asks the settings store once, at Start, whether progress is kept, and if not shows and logs the
 * reason.
 */
#include "frontend/menu/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

std::string SaveNotice::Message() {
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    // A store that is not persistent but gives no reason also yields an empty message, which hides
    // the notice.
    if (store.IsPersistent() || store.NotSavingReason().empty()) return {};
    return "Progress is not being saved: " + store.NotSavingReason() + ".";
}

void SaveNotice::Start() {
    const std::string message = Message();
    if (label) label->text = message;
    if (notice) notice->SetActive(!message.empty());
    if (!message.empty()) engine::Log::Warning("on screen: " + message);
}
