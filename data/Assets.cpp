#include "data/Assets.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::optional<fs::path>& Override() {
    static std::optional<fs::path> dir;
    return dir;
}

// share/zorbul-arena/data relative to the running program, or nothing when the program runs
// from its build folder (where the source tree's assets are the ones to use).
std::optional<fs::path> InstalledDataDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path bin = exe.parent_path();
    const fs::path installed = bin.parent_path() / "share" / "zorbul-arena" / "data";
    if (fs::is_directory(installed, ec)) return installed;
    if (fs::equivalent(bin, fs::path(ZA_BUILD_DIR), ec)) return std::nullopt;
    // Neither installed nor in the build folder: the folder it should have had, so the error
    // names where it looked.
    return installed;
}
}  // namespace

fs::path Assets::DataDir() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("ZA_ASSET_DIR"); env && *env) return env;
    static const std::optional<fs::path> installed = InstalledDataDir();
    if (installed) return *installed;
    return fs::path(ZA_SOURCE_DIR) / "assets" / "data";
}

void Assets::SetDataDir(fs::path dir) {
    Override() = std::move(dir);
}

AssetStatus Assets::CheckDataDir() {
    const fs::path dir = DataDir();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return AssetStatus::Fail("the asset folder " + dir.string() +
                                 " is missing or unreadable (reinstall, or set ZA_ASSET_DIR)");
    return AssetStatus::Ok();
}
