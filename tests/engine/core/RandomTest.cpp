#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

// The engines are specified to the bit, and the draws are ours: these are the numbers a seed
// gives with every standard library, natively and in the browser.
TEST(RandomTest, OneSeedGivesTheSameNumbersEverywhere) {
    Random::Seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(Random::Range(0, 100));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i)
        floats.push_back(Random::Range(-2.f, 2.f));
    EXPECT_EQ(ints, (std::vector<int>{75, 63, 75, 13, 90, 9, 57, 37}));
    EXPECT_EQ(floats,
              (std::vector<float>{-0.904503703f, -0.438916445f, -1.95046902f, 0.0948224068f}));

    std::mt19937 small(7);
    std::vector<std::int64_t> fromSmall;
    for (int i = 0; i < 4; ++i)
        fromSmall.push_back(Random::Int(small, 1000, 25001));
    EXPECT_EQ(fromSmall, (std::vector<std::int64_t>{2831, 6456, 19718, 8655}));
}

// Each draw is the multiply-and-shift of the engine's own top bits, worked out here from a copy.
TEST(RandomTest, DrawsComeFromTheRawBits) {
    std::mt19937_64 a(99), b(99);
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t raw = b() >> 32;
        EXPECT_EQ(Random::Int(a, 0, 6), static_cast<std::int64_t>((raw * 6) >> 32));
    }
    std::mt19937 c(5), d(5);
    const std::uint64_t high = d(), low = d();
    EXPECT_EQ(Random::Bits64(c), (high << 32) | low);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    struct Case {
        std::int64_t lo, hi;
    };
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const std::array<Case, 5> cases{{{0, 1}, {-5, 5}, {0, 2147483647}, {-big, big}, {7, 10}}};
    std::mt19937_64 g(3);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const std::int64_t v = Random::Int(g, c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
        }
    }
    // An empty or reversed range gives its low end and leaves the sequence where it was.
    std::mt19937_64 before = g;
    EXPECT_EQ(Random::Int(g, 4, 4), 4);
    EXPECT_EQ(Random::Int(g, 9, 2), 9);
    EXPECT_EQ(Random::Float(g, 1.f, 1.f), 1.f);
    EXPECT_EQ(g(), before());

    for (int i = 0; i < 5000; ++i) {
        const float f = Random::Float(g, -0.5f, 0.25f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.25f);
        const double x = Random::Double(g, 2.0, 3.0);
        ASSERT_GE(x, 2.0);
        ASSERT_LT(x, 3.0);
        const Vec3 p = Random::InBall(g);
        ASSERT_LE(glm::dot(p, p), 1.f);
    }
}

TEST(RandomTest, EveryValueEquallyLikely) {
    std::mt19937 g(11);
    std::array<int, 6> counts{};
    constexpr int draws = 60000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<size_t>(Random::Int(g, 0, 6))];
    for (int n : counts)
        EXPECT_NEAR(n, draws / 6, draws / 6 / 20);
    // Halves of the float range, too.
    int low = 0;
    for (int i = 0; i < draws; ++i)
        low += Random::Float(g, 0.f, 1.f) < 0.5f;
    EXPECT_NEAR(low, draws / 2, draws / 50);
}

}  // namespace
