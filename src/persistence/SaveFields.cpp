#include "persistence/SaveFields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Persistence {

int64_t ReadWholeNumber(const nlohmann::json& fields, std::string_view name, int64_t min, int64_t max) {
    const std::string key(name);
    const auto value = fields.find(key);
    if (value == fields.end()) {
        throw std::invalid_argument("no \"" + key + "\"");
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (max < 0 || number > static_cast<uint64_t>(max)) {
            return max;
        }
        return std::max(static_cast<int64_t>(number), min);
    }
    if (!value->is_number_integer()) {
        throw std::invalid_argument("\"" + key + "\" is not a whole number: " + value->dump());
    }
    return std::clamp(value->get<int64_t>(), min, max);
}

} // namespace Persistence
