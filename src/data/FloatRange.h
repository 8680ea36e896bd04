#pragma once

#include <string>

namespace Data {

// The finite numbers a configuration field accepts: [Min, Max], or (Min, Max] when MinExcluded.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
    bool MinExcluded = false;

    bool Contains(float value) const;
    // "from 0 to 3600" or "greater than 0 and at most 3600".
    std::string Describe() const;
};

} // namespace Data
