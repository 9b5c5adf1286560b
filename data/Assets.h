#pragma once

#include <filesystem>
#include <string_view>

#include "data/AssetStatus.h"

// Where the data assets (data/*.json, with sounds/, portraits/ and icons/ beside them) are read
// from. In order: SetDataDir; the ZA_ASSET_DIR environment variable; assets/data beside the
// program when it runs from its build folder (a link to the source tree's); else
// share/games/zorbul-arena/data of the prefix holding the program's games/ folder (an installed
// or relocated prefix).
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
