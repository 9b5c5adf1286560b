#include "data/Assets.h"

#include <cstdlib>
#include <optional>

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}
}  // namespace

std::filesystem::path Assets::DataDir() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("ZA_ASSET_DIR"); env && *env) return env;
    return std::filesystem::path(ZA_SOURCE_DIR) / "assets" / "data";
}

void Assets::SetDataDir(std::filesystem::path dir) {
    Override() = std::move(dir);
}
