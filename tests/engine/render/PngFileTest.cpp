#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// A picture is written whole or reported: a full disk (/dev/full) or a missing folder is an
// error line and false, never a success; the device is left alone.
TEST(PngFile, IsWrittenWholeOrReported) {
    engine::Log::SetConsoleEnabled(false);
    const std::vector<unsigned char> rgba(64 * 32 * 4, 200);
    std::random_device rd;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorbul-png-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);

    EXPECT_TRUE(engine::PngFile::Write((dir / "shot.png").string(), 64, 32, rgba));
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(head.substr(1, 3), "PNG");

    for (const std::string& path : {std::string("/dev/full"), (dir / "no" / "shot.png").string()}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_FALSE(engine::PngFile::Write(path, 64, 32, rgba));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write " + path));
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    std::filesystem::remove_all(dir);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
