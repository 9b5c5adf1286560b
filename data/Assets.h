#pragma once

#include <filesystem>
#include <string_view>

// Where the data assets (assets/data/*.json) are read from: the source tree's folder unless the
// ZA_ASSET_DIR environment variable or SetDataDir names another.
class Assets {
public:
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);
    static std::filesystem::path DataFile(std::string_view fileName) {
        return DataDir() / fileName;
    }
};
