#pragma once
// Seeded chance for the whole game: one seed and one input script replay one game exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static std::mt19937_64& Engine();
};

}  // namespace engine
