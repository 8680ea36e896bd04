#include "core/auras/AuraLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Utils {

namespace {

constexpr float LARGEST = std::numeric_limits<float>::max();

float Within(float value, float max) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, max);
}

} // namespace

float AuraLimits::Radius(float baseRadius, float aoe) {
    return Within(baseRadius * aoe, MAX_RADIUS);
}

float AuraLimits::Value(float value) {
    return Within(value, MAX_VALUE);
}

float AuraLimits::MovementSpeed(float speed) {
    return Within(speed, MAX_MOVEMENT_SPEED);
}

float AuraLimits::SaturatingFactor(float current, float factor) {
    if (!std::isfinite(current) || std::isnan(factor)) {
        return 1.0f;
    }
    // An infinite factor would turn a current value of 0 into NaN.
    factor = std::clamp(factor, -LARGEST, LARGEST);
    if (std::isfinite(current * factor)) {
        return factor;
    }
    float limit = LARGEST / std::abs(current);
    // The quotient may round up by an ulp, enough to overflow again.
    while (!std::isfinite(current * limit)) {
        limit = std::nextafter(limit, 0.0f);
    }
    return factor < 0.0f ? -limit : limit;
}

} // namespace Utils
