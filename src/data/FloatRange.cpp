#include "data/FloatRange.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Data {

namespace {

// Shortest text that reads back as the same float, without an exponent: 1000000, 0.5.
std::string Format(float value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

bool FloatRange::Contains(float value) const {
    return std::isfinite(value) && (MinExcluded ? value > Min : value >= Min) && value <= Max;
}

std::string FloatRange::Describe() const {
    if (MinExcluded) {
        return "greater than " + Format(Min) + " and at most " + Format(Max);
    }
    return "from " + Format(Min) + " to " + Format(Max);
}

} // namespace Data
