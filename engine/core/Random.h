#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The one seedable random source of the game. Seeded by --seed, so a headless run with the
// same seed plays out the same.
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
};

}  // namespace engine
