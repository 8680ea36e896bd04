/*
 * Converts wave alert types to names and back through one table indexed by the enum's value.
 */
#include "core/waves/WaveEnums.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Data {

namespace {

// The order is the contract: index 2 is both what "BigWave" parses to and the value that prints
// it.
constexpr std::array<const char*, WAVE_ALERT_TYPES_COUNT> WAVE_ALERT_TYPE_NAMES = {"None", "EliteEnemy", "BigWave"};

} // namespace

const char* ToString(WaveAlertType type) {
    const auto value = static_cast<int32_t>(type);
    if (value < 0 || value >= WAVE_ALERT_TYPES_COUNT) {
        throw std::out_of_range("type is not a WaveAlertType: " + std::to_string(value));
    }
    return WAVE_ALERT_TYPE_NAMES[static_cast<std::size_t>(value)];
}

// The match is exact and case-sensitive; when it fails, `type` keeps its old value.
bool TryParseWaveAlertType(std::string_view name, WaveAlertType& type) {
    for (std::size_t i = 0; i < WAVE_ALERT_TYPE_NAMES.size(); ++i) {
        if (name == WAVE_ALERT_TYPE_NAMES[i]) {
            type = static_cast<WaveAlertType>(i);
            return true;
        }
    }
    return false;
}

} // namespace Data
