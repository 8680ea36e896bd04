/*
 * Tests a float against a range and words that range for error messages.
 */
#include "data/FloatRange.h"

#include <cmath>

#include "utils/FloatText.h"

namespace Data {

namespace {

std::string Format(float value) { return Utils::ShortestFixedFloat(value); }

} // namespace

bool FloatRange::Contains(float value) const {
    // NaN and infinity fail first; 0 passes [0, 1] but not (0, 1].
    return std::isfinite(value) && (MinExcluded ? value > Min : value >= Min) && value <= Max;
}

std::string FloatRange::Describe() const {
    if (MinExcluded) {
        return "greater than " + Format(Min) + " and at most " + Format(Max);
    }
    return "from " + Format(Min) + " to " + Format(Max);
}

} // namespace Data
