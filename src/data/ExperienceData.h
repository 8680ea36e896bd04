#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Data {

struct ExpItem {
    std::string UnitId;
    float ExperienceForKill = 0.0f;
};

// What the orb of each enemy id is worth.
class ExperienceData {
public:
    ExperienceData() = default;
    explicit ExperienceData(std::vector<ExpItem> data) : _data(std::move(data)) {}

    // The first entry of exactly this id; an id without one drops orbs worth 0.
    float GetExperience(std::string_view unitId) const;
    const std::vector<ExpItem>& Items() const { return _data; }

private:
    std::vector<ExpItem> _data;
};

} // namespace Data
