/*
 * Maps linear progress to eased progress with one formula per curve. The Out curves are their In
 * curves mirrored: they are computed from the remaining progress u and subtracted from 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr float HALF_PI = 1.57079632679f;
constexpr float PI = 3.14159265359f;
// The usual overshoot of the Back eases, about 10 % past the end.
constexpr float BACK_OVERSHOOT = 1.70158f;

float InBack(float t) {
    // Dips below 0 before rising: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

} // namespace

float ApplyEase(Ease ease, float t) {
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * PI));
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1.0f - InBack(u);
    }
    // Reached only by a value cast to Ease that matches no enumerator.
    throw std::out_of_range("ease is not an Ease: " + std::to_string(static_cast<int>(ease)));
}

} // namespace engine
