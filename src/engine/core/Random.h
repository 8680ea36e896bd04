#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random generator. Seeded once per run so a run with the same seed repeats itself.
class Random {
public:
    static void InitState(uint32_t seed);
    // A float in [0, 1], both ends possible.
    static float Value();
    // A float in [a, b], both ends possible.
    static float Range(float a, float b);
    // An int in [a, b): the upper bound is exclusive; returns a when b <= a.
    static int Range(int a, int b);

private:
    static std::mt19937& Engine();
};

} // namespace engine
