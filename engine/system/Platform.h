#pragma once

namespace engine {

// The name of the platform the game was built for, for log lines ("Linux", "Windows",
// "macOS", "Web"). Fixed at build time; never empty.
class Platform {
public:
    static constexpr const char* Name() {
#if defined(_WIN32)
        return "Windows";
#elif defined(__EMSCRIPTEN__)
        return "Web";
#elif defined(__APPLE__)
        return "macOS";
#elif defined(__linux__)
        return "Linux";
#else
        return "Unknown";
#endif
    }
    // The browser build runs on one thread: what would wait on a thread of its own runs inline.
    static constexpr bool HasThreads() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
};

}  // namespace engine
