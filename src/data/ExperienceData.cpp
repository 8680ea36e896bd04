/*
 * Finds the experience for a unit id by a linear search in list order.
 */
#include "data/ExperienceData.h"

namespace Data {

float ExperienceData::GetExperience(std::string_view unitId) const {
    for (const ExpItem& item : _data) {
        if (item.UnitId == unitId) {
            return item.ExperienceForKill;
        }
    }
    return 0.0f;
}

} // namespace Data
