#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What a player felt, screen by screen: the time from one shown frame to the next, kept per
// screen for the whole run and summed up at exit (--frame-stats FILE), with the store's cost to
// the main thread. Screens are listed in the order they first showed.
class FrameStats {
public:
    struct Summary {
        int frames = 0;
        float p50 = 0.f, p95 = 0.f, p99 = 0.f, max = 0.f;  // milliseconds
    };

    FrameStats();
    // A frame of `screen` was just shown: it took the time since the last one (or since this
    // object was made, for the first).
    void FrameShown(std::string_view screen);
    void Add(std::string_view screen, float ms);

    // Nearest-rank percentiles of `ms` (empty: all zero).
    static Summary Summarise(std::vector<float> ms);
    // "frames: screen=NAME frames=N p50=MS p95=MS p99=MS max=MS", one a screen.
    std::vector<std::string> Lines() const;
    // "store: saves=N main_thread_max=MS".
    static std::string StoreLine(long saves, double mainThreadMaxMs);

private:
    struct Screen {
        std::string name;
        std::vector<float> ms;
    };
    std::vector<Screen> screens_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace app
