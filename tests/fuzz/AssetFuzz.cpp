// A libFuzzer target for one data-asset reader, chosen at build time by ZA_FUZZ_READER. Every
// input must end as either a loaded asset or one fault line: no crash, no hang, no report from
// the sanitizers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tests/fuzz/AssetReaders.h"

namespace {

using namespace asset_readers;

constexpr Reader kRead = Find(ZA_FUZZ_READER);
static_assert(kRead != nullptr, "ZA_FUZZ_READER names no reader in kTargets");

const std::filesystem::path& InputFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zorbul-fuzz-" + std::string(ZA_FUZZ_READER) + "-" + std::to_string(getpid()) + ".json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const AssetStatus status = kRead(InputFile());
    // A fault is one line naming the file: anything else is a reader bug.
    if (!status.ok() && (status.error.find('\n') != std::string::npos ||
                         status.error.find(InputFile().filename().string()) == std::string::npos))
        __builtin_trap();
    return 0;
}
