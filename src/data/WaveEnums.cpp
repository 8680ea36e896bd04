#include "data/WaveEnums.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

constexpr std::array<const char*, WAVE_ALERT_TYPES_COUNT> WAVE_ALERT_TYPE_NAMES = {"None", "EliteEnemy",
                                                                                   "BigWave"};

} // namespace

const char* ToString(WaveAlertType type) {
    return Utils::EnumName(type, WAVE_ALERT_TYPE_NAMES, "WaveAlertType");
}
bool TryParseWaveAlertType(std::string_view name, WaveAlertType& type) {
    return Utils::TryParseEnum(name, WAVE_ALERT_TYPE_NAMES, type);
}

} // namespace Data
