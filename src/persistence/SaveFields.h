#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Persistence {

// A whole-number member of a save entry, saturated to [min, max] so that a value too large for its field
// reaches the savable's own clamping instead of wrapping. Throws std::invalid_argument when the member is
// missing or not a whole number.
int64_t ReadWholeNumber(const nlohmann::json& fields, std::string_view name, int64_t min, int64_t max);

} // namespace Persistence
