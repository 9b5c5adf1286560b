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

// The data folder found from the running program: assets/data beside it in a build folder (a
// link to the source tree's assets that the build makes), else share/games/zorbul-arena/data
// of the prefix it is installed in. No build path is compiled in, so a package carries none.
std::optional<fs::path> InstalledDataDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path bin = exe.parent_path();
    const fs::path built = bin / "assets" / "data";
    if (fs::is_directory(built, ec)) return built;
    // Installed or not, this is where it must be, so an error names where it looked.
    return bin.parent_path() / "share" / "games" / "zorbul-arena" / "data";
}

// "assets/data/" names the same folder as "assets/data", but its parent_path() would be the
// folder itself, not assets/, where portraits/ and sounds/ sit.
fs::path Folder(fs::path dir) {
    dir = dir.lexically_normal();
    if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();
    return dir;
}
}  // namespace

fs::path Assets::DataDir() {
    if (Override()) return Folder(*Override());
    if (const char* env = std::getenv("ZA_ASSET_DIR"); env && *env) return Folder(env);
    static const std::optional<fs::path> installed = InstalledDataDir();
    return installed ? *installed : fs::path("assets") / "data";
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
