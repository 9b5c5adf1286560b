#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The one seedable random source of the game. Seeded by --seed, so a headless run with the
// same seed plays out the same.
//
// The draws are worked out here over an engine's raw bits instead of by the standard
// library's distributions, whose algorithms differ between libraries: the engines themselves
// are fully specified, so one seed plays the same game with libstdc++ and libc++, on the
// desktop and in the browser. Other generators of the game (effects, autoplay, ads) draw
// through the same templates.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // in [0, 1]
    static Vec3 insideUnitSphere();
    static std::mt19937_64& generator();

    // 32 or 64 uniform bits from an engine whose every output bit is uniform.
    template <class G>
    static std::uint32_t Bits32(G& g) {
        CheckFullRange<G>();
        if constexpr (G::max() == std::numeric_limits<std::uint32_t>::max())
            return static_cast<std::uint32_t>(g());
        else
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(g()) >> 32);
    }
    template <class G>
    static std::uint64_t Bits64(G& g) {
        CheckFullRange<G>();
        if constexpr (G::max() == std::numeric_limits<std::uint32_t>::max()) {
            const std::uint64_t high = static_cast<std::uint32_t>(g());
            return (high << 32) | static_cast<std::uint32_t>(g());
        } else {
            return static_cast<std::uint64_t>(g());
        }
    }
    // An integer in [minInclusive, maxExclusive), unbiased (multiply and reject); an empty
    // range gives minInclusive and draws nothing.
    template <class G>
    static std::int64_t Int(G& g, std::int64_t minInclusive, std::int64_t maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span =
            static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
        if (span <= std::numeric_limits<std::uint32_t>::max()) {
            const auto range = static_cast<std::uint32_t>(span);
            std::uint64_t m = std::uint64_t{Bits32(g)} * range;
            if (static_cast<std::uint32_t>(m) < range) {
                const std::uint32_t floor = static_cast<std::uint32_t>(-range) % range;
                while (static_cast<std::uint32_t>(m) < floor)
                    m = std::uint64_t{Bits32(g)} * range;
            }
            return minInclusive + static_cast<std::int64_t>(m >> 32);
        }
        // Wide ranges: reject draws past the largest multiple of the span.
        const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                    std::numeric_limits<std::uint64_t>::max() % span;
        std::uint64_t x = Bits64(g);
        while (x >= limit)
            x = Bits64(g);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(minInclusive) + x % span);
    }
    // A float in [minInclusive, maxInclusive]: 24 bits spread over the closed range.
    template <class G>
    static float Float(G& g, float minInclusive, float maxInclusive) {
        if (!(maxInclusive > minInclusive)) return minInclusive;
        const float unit = static_cast<float>(Bits32(g) >> 8) * (1.f / 16777215.f);
        const float v = minInclusive + (maxInclusive - minInclusive) * unit;
        return v < maxInclusive ? v : maxInclusive;
    }
    // A double in [minInclusive, maxExclusive): 53 bits.
    template <class G>
    static double Double(G& g, double minInclusive, double maxExclusive) {
        if (!(maxExclusive > minInclusive)) return minInclusive;
        const double unit = static_cast<double>(Bits64(g) >> 11) * 0x1.0p-53;
        const double v = minInclusive + (maxExclusive - minInclusive) * unit;
        return v < maxExclusive ? v : std::nextafter(maxExclusive, minInclusive);
    }
    // A point in the unit ball, by rejection (no library maths, so the same everywhere).
    template <class G>
    static Vec3 InBall(G& g) {
        for (;;) {
            const Vec3 p{Float(g, -1.f, 1.f), Float(g, -1.f, 1.f), Float(g, -1.f, 1.f)};
            if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
        }
    }

private:
    template <class G>
    static constexpr void CheckFullRange() {
        static_assert(G::min() == 0 && (G::max() == std::numeric_limits<std::uint32_t>::max() ||
                                        G::max() == std::numeric_limits<std::uint64_t>::max()),
                      "the draws need an engine with 32 or 64 uniform bits");
    }
};

}  // namespace engine
