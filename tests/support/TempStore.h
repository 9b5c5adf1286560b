#pragma once

#include <filesystem>

#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

// Points the process's settings store at a fresh file in a temporary folder for one test and
// removes the folder afterwards.
class TempStore {
public:
    TempStore() { engine::SettingsStore::Instance().Open(dir_ / "save.db"); }
    ~TempStore() { engine::SettingsStore::Instance().Close(); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::SettingsStore& store() { return engine::SettingsStore::Instance(); }
    const std::filesystem::path& dir() const { return dir_; }

    // Closes and reopens the file, as a restart of the game would.
    void Reopen() { engine::SettingsStore::Instance().Open(dir_ / "save.db"); }
    // Drops every value that is not on disk and reads the file again, as a kill and a restart
    // would: what a call saved survives, what it only set is gone. Saves handed to the writer
    // thread count as on disk once they are committed.
    void Crash() {
        engine::SettingsStore::Instance().WaitForBackgroundSaves();
        engine::SettingsStore::Instance().Reload();
    }

private:
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.path();
};
