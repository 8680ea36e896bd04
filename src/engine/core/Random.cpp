/*
 * Serves every draw from one shared generator with a fixed default seed, so the results depend on
 * the order of calls across all users.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{12345u};
    return engine;
}

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    constexpr double MAX_DRAW = 4294967295.0;
    return static_cast<float>(static_cast<double>(Engine()()) / MAX_DRAW);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // The 64-bit difference cannot overflow as int could. A 32-bit draw times span, shifted down,
    // lands in [0, span).
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    const uint64_t draw = (static_cast<uint64_t>(Engine()()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw));
}

} // namespace engine
