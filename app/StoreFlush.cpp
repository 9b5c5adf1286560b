/*
 * Keeps no state of its own: each hook forwards to the one shared settings store, and only the
 * shutdown hook waits.
 */
#include "app/StoreFlush.h"

#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"

namespace app {

void StoreFlush::EndFrame() {
    engine::SettingsStore::Instance().MaybeAutoFlushInBackground(
        engine::Time::realtimeSinceStartup());
}

void StoreFlush::BeforeSceneChange() {
    engine::SettingsStore::Instance().SaveInBackground();
}

void StoreFlush::OnShutdown() {
    engine::SettingsStore::Instance().FlushIfDirty();
}

}  // namespace app
