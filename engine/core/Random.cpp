/*
 * Draws all random values from one shared generator, so a result depends on the seed and on every
 * draw made before it.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(20261223);
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Gen().seed(seed);
}
std::mt19937_64& Random::generator() {
    return Gen();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // uniform_real_distribution is half-open; nudge the top so the bound itself can appear.
    std::uniform_real_distribution<float> d(minInclusive,
                                            std::nextafter(maxInclusive, maxInclusive + 1.f));
    return std::min(d(Gen()), maxInclusive);
}

float Random::value() {
    return Range(0.f, 1.f);
}

Vec3 Random::insideUnitSphere() {
    std::uniform_real_distribution<float> d(-1.f, 1.f);
    // Points in the cube but outside the sphere are redrawn, which keeps the density even; the
    // number of draws varies.
    for (;;) {
        Vec3 p{d(Gen()), d(Gen()), d(Gen())};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
