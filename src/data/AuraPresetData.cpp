/*
 * Looks up an aura preset by Id through the shared FindPreset.
 */
#include "data/AuraPresetData.h"

#include "data/FindPreset.h"

namespace Data {

const AuraPreset* AuraPresetData::GetPreset(std::string_view id) const {
    return FindPreset(_auraPresets, id);
}

} // namespace Data
