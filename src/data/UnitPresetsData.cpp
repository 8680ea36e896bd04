/*
 * Looks up presets by linear scan; the result points into the table's own vector.
 */
#include "data/UnitPresetsData.h"

#include "data/FindPreset.h"

namespace Data {

const UnitPreset* UnitPresetsData::GetPreset(std::string_view id) const {
    return FindPreset(_unitPresets, id);
}

} // namespace Data
