// A libFuzzer target for the command line: the input is split at NUL bytes into arguments. Every
// input must end as options the game can trust or an exit code, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"zorbul-arena"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const app::ParseResult r = app::ParseOptions(static_cast<int>(args.size()), argv.data());
    if (r.exitCode >= 0) return 0;
    const app::Options& o = r.options;
    // What parsing accepted, the rest of the game relies on.
    if ((o.scene && (*o.scene < 0 || *o.scene > 3)) ||
        (o.level && (*o.level < 0 || *o.level > 24)) || (o.map && (*o.map < 0 || *o.map > 4)) ||
        (o.frames && *o.frames < 1) ||
        (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds > 0)) || o.saveDir.empty() ||
        !(o.adFill >= 0 && o.adFill <= 1) || !(o.adLatency >= 0))
        __builtin_trap();
    return 0;
}
