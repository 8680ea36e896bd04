/*
 * Converts the wave enumerations to and from their names, each through a table in enumerator
 * order. Alert types go both ways, while wave states are only turned into text.
 */
#include "data/WaveEnums.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

constexpr std::array<const char*, WAVE_ALERT_TYPES_COUNT> WAVE_ALERT_TYPE_NAMES = {"None", "EliteEnemy",
                                                                                   "BigWave"};

// A new state needs its name at the index equal to its value, or the later states would be
// reported under wrong names.
constexpr std::array<const char*, WAVE_STATES_COUNT> WAVE_STATE_NAMES = {
    "InProgress", "FinishThem", "Finished", "WaitForStartNextWave", "StartNextWave"};

} // namespace

const char* ToString(WaveState state) {
    return Utils::EnumName(state, WAVE_STATE_NAMES, "WaveState");
}
const char* ToString(WaveAlertType type) {
    return Utils::EnumName(type, WAVE_ALERT_TYPE_NAMES, "WaveAlertType");
}
bool TryParseWaveAlertType(std::string_view name, WaveAlertType& type) {
    return Utils::TryParseEnum(name, WAVE_ALERT_TYPE_NAMES, type);
}

} // namespace Data
