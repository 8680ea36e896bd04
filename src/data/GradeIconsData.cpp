/*
 * Looks up a grade's icon by position and logs a miss.
 */
#include "data/GradeIconsData.h"

#include <string>

#include "engine/core/Log.h"

namespace Data {

const std::string* GradeIconsData::GetIcon(int grade) const {
    if (grade < 1 || grade > Count()) {
        engine::Log::Error("there is no icon for companion grade " + std::to_string(grade) + " (" +
                           std::to_string(Count()) + " grade icons)");
        return nullptr;
    }
    // Grades count from 1, so grade 1 is at index 0.
    return &_icons[static_cast<size_t>(grade - 1)];
}

} // namespace Data
