#pragma once

namespace engine {

// The name of the platform the game was built for, for log lines ("Linux", "Windows",
// "macOS"). Fixed at build time; never empty.
class Platform {
public:
    static constexpr const char* Name() {
#if defined(_WIN32)
        return "Windows";
#elif defined(__APPLE__)
        return "macOS";
#elif defined(__linux__)
        return "Linux";
#else
        return "Unknown";
#endif
    }
};

}  // namespace engine
