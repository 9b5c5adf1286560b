#pragma once

#include <filesystem>
#include <string_view>

#include "data/AssetStatus.h"

// Where the data assets (data/*.json, with sounds/, portraits/ and icons/ beside them) are read
// from. In order: SetDataDir; the ZA_ASSET_DIR environment variable; share/zorbul-arena/data
// beside the program's own bin/ folder (an installed or relocated prefix); the source tree's
// assets/data when the program runs from its build folder.
class Assets {
public:
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);
    static std::filesystem::path DataFile(std::string_view fileName) {
        return DataDir() / fileName;
    }
    // The folder holding data/, sounds/, portraits/ and icons/.
    static std::filesystem::path Root() { return DataDir().parent_path(); }
    // Fails with one line naming the folder when it is missing or cannot be read.
    static AssetStatus CheckDataDir();
};
