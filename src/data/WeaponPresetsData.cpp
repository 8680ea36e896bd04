/*
 * Passes the lookup by Id on to FindPreset over the owned list.
 */
#include "data/WeaponPresetsData.h"

#include "data/FindPreset.h"

namespace Data {

const WeaponPreset* WeaponPresetsData::GetPreset(std::string_view id) const {
    return FindPreset(_weaponPresets, id);
}

} // namespace Data
