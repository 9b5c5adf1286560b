#pragma once

#include "engine/core/System.h"

namespace app {

// Keeps the settings store's dirty values on disk: every few seconds and before each scene
// change on the store's writer thread, so no frame waits for the disk; at exit on the spot.
// (Focus loss is wired by the app to SettingsStore::SaveInBackground too.)
class StoreFlush : public engine::System {
public:
    void EndFrame() override;
    void BeforeSceneChange() override;
    void OnShutdown() override;
};

}  // namespace app
