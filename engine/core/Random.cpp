/*
 * Draws numbers from one shared generator, so each draw shifts the results of later ones and call
 * order matters for replay.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
std::mt19937_64& state() {
    // Seeded with 1 until InitState is called.
    static std::mt19937_64 s(1);
    return s;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { state().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, so Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(state());
}

float Random::Range(float min, float maxInclusive) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(maxInclusive > min)) return min;
    // uniform_real_distribution is half-open; stretch by one ulp so the upper end is reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    float v = d(state());
    return v > maxInclusive ? maxInclusive : v;
}

float Random::value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return state(); }

}  // namespace engine
