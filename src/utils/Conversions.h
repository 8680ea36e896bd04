#pragma once

#include <cstdint>

namespace Utils {

// Converts a stat value to a count by truncation toward zero, saturating instead of overflowing:
// values beyond the int range (and +infinity) give INT32_MAX, below it (and -infinity) INT32_MIN;
// NaN gives 0.
int32_t TruncateToInt(float value);

} // namespace Utils
