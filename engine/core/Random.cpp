/*
 * Passes the game's random calls to the Random.h templates over one engine, a function-local
 * static, so each draw here advances the same sequence and Seed restarts it for all of them.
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
    return static_cast<int>(Int(Gen(), minInclusive, maxExclusive));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Float(Gen(), minInclusive, maxInclusive);
}

float Random::value() {
    return Range(0.f, 1.f);
}

Vec3 Random::insideUnitSphere() {
    return InBall(Gen());
}

}  // namespace engine
