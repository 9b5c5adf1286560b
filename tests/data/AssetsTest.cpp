#include "data/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// However the asset folder is spelled in ZA_ASSET_DIR (a trailing slash, a doubled one, a "."),
// the folder beside it holds the portraits and sounds.
TEST(AssetsFolder, AnySpellingOfTheFolderFindsWhatLiesBesideIt) {
    const std::filesystem::path data = Assets::DataDir();
    ASSERT_TRUE(std::filesystem::is_directory(data / ".." / "portraits"));
    const std::string plain = std::filesystem::absolute(data).lexically_normal().string();
    const std::filesystem::path root = std::filesystem::path(plain).parent_path();
    for (const std::string& spelling : {plain, plain + "/", plain + "//", plain + "/./"}) {
        SCOPED_TRACE(spelling);
        ::setenv("ZA_ASSET_DIR", spelling.c_str(), 1);
        EXPECT_EQ(Assets::Root(), root);
        EXPECT_TRUE(std::filesystem::is_directory(Assets::Root() / "portraits"));
        EXPECT_TRUE(std::filesystem::is_regular_file(Assets::DataFile("levels.json")));
    }
    ::unsetenv("ZA_ASSET_DIR");
}

}  // namespace
