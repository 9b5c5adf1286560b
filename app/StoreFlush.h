#pragma once

#include "engine/core/System.h"

namespace app {

// Keeps the settings store's dirty values on disk: every few seconds, before each scene change
// and at exit. (Focus loss is wired by the app to SettingsStore::FlushIfDirty as well.)
class StoreFlush : public engine::System {
public:
    void EndFrame() override;
    void BeforeSceneChange() override;
    void OnShutdown() override;
};

}  // namespace app
