#include <gtest/gtest.h>

#include <vector>

#include "app/FrameStats.h"

namespace {

struct SummaryCase {
    std::vector<float> ms;
    app::FrameStats::Summary expected;
};

class FrameStatsSummary : public ::testing::TestWithParam<SummaryCase> {};

// Nearest-rank percentiles: the smallest frame time with at least p % of the frames at or
// below it, so one slow frame in a hundred is the p99 and shows in no lower figure.
TEST_P(FrameStatsSummary, PercentilesByNearestRank) {
    const SummaryCase& c = GetParam();
    const app::FrameStats::Summary s = app::FrameStats::Summarise(c.ms);
    EXPECT_EQ(s.frames, c.expected.frames);
    EXPECT_FLOAT_EQ(s.p50, c.expected.p50);
    EXPECT_FLOAT_EQ(s.p95, c.expected.p95);
    EXPECT_FLOAT_EQ(s.p99, c.expected.p99);
    EXPECT_FLOAT_EQ(s.max, c.expected.max);
}

std::vector<float> Steady(int n, float ms, std::vector<float> slow = {}) {
    std::vector<float> v(static_cast<size_t>(n - static_cast<int>(slow.size())), ms);
    v.insert(v.begin(), slow.begin(), slow.end());  // unsorted on purpose
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStatsSummary,
    ::testing::Values(SummaryCase{{}, {0, 0.f, 0.f, 0.f, 0.f}},
                      SummaryCase{{7.f}, {1, 7.f, 7.f, 7.f, 7.f}},
                      SummaryCase{{4.f, 1.f, 3.f, 2.f}, {4, 2.f, 4.f, 4.f, 4.f}},
                      SummaryCase{Steady(100, 10.f, {50.f}), {100, 10.f, 10.f, 10.f, 50.f}},
                      SummaryCase{Steady(100, 10.f, {50.f, 40.f}), {100, 10.f, 10.f, 40.f, 50.f}},
                      SummaryCase{Steady(20, 10.f, {90.f}), {20, 10.f, 10.f, 90.f, 90.f}}));

// One line a screen, in the order the screens first showed, each counting only its own frames.
TEST(FrameStatsTest, OneLineAScreenInTheOrderShown) {
    app::FrameStats stats;
    stats.Add("splash", 5.f);
    stats.Add("menu", 8.f);
    stats.Add("splash", 7.f);
    stats.Add("battle", 12.5f);
    const std::vector<std::string> expected = {
        "frames: screen=splash frames=2 p50=5.00 p95=7.00 p99=7.00 max=7.00",
        "frames: screen=menu frames=1 p50=8.00 p95=8.00 p99=8.00 max=8.00",
        "frames: screen=battle frames=1 p50=12.50 p95=12.50 p99=12.50 max=12.50"};
    EXPECT_EQ(stats.Lines(), expected);
    EXPECT_EQ(app::FrameStats::StoreLine(62, 1.234), "store: saves=62 main_thread_max=1.23");
}

}  // namespace
