/*
 * The condition comes back unchanged whether or not it was logged, so the caller's skip works in
 * either build.
 */
#include "engine/core/Check.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool CheckHolds(bool holds, const char* what, const char* file, int line, bool report) {
    if (!holds && report)
        Log::Error(std::string("check failed: ") + what + " (" + file + ":" + std::to_string(line) +
                   ")");
    return holds;
}

}  // namespace engine
