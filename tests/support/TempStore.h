#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "engine/store/SettingsStore.h"

// Points the process's settings store at a fresh file in a temporary folder for one test and
// removes the folder afterwards.
class TempStore {
public:
    TempStore() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("zorbul-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::SettingsStore::Instance().Open(dir_ / "save.db");
    }
    ~TempStore() {
        engine::SettingsStore::Instance().Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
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
    std::filesystem::path dir_;
};
