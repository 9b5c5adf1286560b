// Replays every input the fuzz targets ever found a fault with (tests/fuzz/regressions/), and
// the shipped assets, through the readers of this build: each must load or end as one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/Assets.h"
#include "engine/core/Log.h"
#include "tests/fuzz/AssetReaders.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputEndsAsALoadOrOneFaultLine) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path kept = fs::path(ZA_SOURCE_DIR) / "tests" / "fuzz" / "regressions";
    int replayed = 0;
    for (const asset_readers::Target& target : asset_readers::kTargets) {
        const fs::path dir = kept / ("fuzz_" + std::string(target.name));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            const AssetStatus status = target.read(entry.path());
            EXPECT_TRUE(status.ok() || status.error.find('\n') == std::string::npos);
            ++replayed;
        }
        // The shipped assets through every reader: a reader meeting another's file fails cleanly.
        for (const auto& entry : fs::directory_iterator(Assets::DataDir(), ec)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(std::string(target.name) + " on " + entry.path().string());
            const AssetStatus status = target.read(entry.path());
            EXPECT_TRUE(status.ok() || status.error.find('\n') == std::string::npos);
        }
    }
    engine::Log::SetConsoleEnabled(true);
    RecordProperty("replayed", replayed);
}

}  // namespace
