/*
 * Times the gap between one FrameShown call and the next and files it under the screen's name. The
 * raw times stay in the order they came; Lines has a copy of each screen's list sorted and turned
 * into percentiles, so it can be called at any point in the run without disturbing the record.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

FrameStats::FrameStats() : last_(std::chrono::steady_clock::now()) {}

void FrameStats::FrameShown(std::string_view screen) {
    const auto now = std::chrono::steady_clock::now();
    // On a change of screen the whole gap goes to the new one, so its first time includes the
    // switch.
    Add(screen, std::chrono::duration<float, std::milli>(now - last_).count());
    last_ = now;
}

void FrameStats::Add(std::string_view screen, float ms) {
    // A run shows a handful of screens: a walk beats a map, and keeps them in order.
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [screen](const Screen& s) { return s.name == screen; });
    if (it == screens_.end()) it = screens_.insert(screens_.end(), Screen{std::string(screen), {}});
    it->ms.push_back(ms);
}

FrameStats::Summary FrameStats::Summarise(std::vector<float> ms) {
    Summary s;
    s.frames = static_cast<int>(ms.size());
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // Nearest rank: the smallest value with at least p % of the frames at or below it.
    const auto rank = [&ms](double p) {
        // With 10 frames, p95 gives 9.5, rounded up to rank 10, which is index 9; the clamp keeps
        // the rank from 1 to the size.
        const auto n = static_cast<long>(std::ceil(p / 100.0 * static_cast<double>(ms.size())));
        return ms[static_cast<size_t>(std::clamp(n, 1L, static_cast<long>(ms.size())) - 1)];
    };
    s.p50 = rank(50);
    s.p95 = rank(95);
    s.p99 = rank(99);
    s.max = ms.back();
    return s;
}

std::vector<std::string> FrameStats::Lines() const {
    std::vector<std::string> lines;
    for (const Screen& screen : screens_) {
        const Summary s = Summarise(screen.ms);
        char line[192];
        // A longer line is cut at 191 characters.
        std::snprintf(line, sizeof line,
                      "frames: screen=%s frames=%d p50=%.2f p95=%.2f p99=%.2f max=%.2f",
                      screen.name.c_str(), s.frames, s.p50, s.p95, s.p99, s.max);
        lines.emplace_back(line);
    }
    return lines;
}

std::string FrameStats::StoreLine(long saves, double mainThreadMaxMs) {
    char line[96];
    std::snprintf(line, sizeof line, "store: saves=%ld main_thread_max=%.2f", saves,
                  mainThreadMaxMs);
    return line;
}

}  // namespace app
