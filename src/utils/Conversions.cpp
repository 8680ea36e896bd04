#include "utils/Conversions.h"

#include <cmath>
#include <limits>

namespace Utils {

int32_t TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exactly representable as a float; everything at or above it saturates.
    constexpr float TWO_POW_31 = 2147483648.0f;
    if (value >= TWO_POW_31) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < -TWO_POW_31) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace Utils
