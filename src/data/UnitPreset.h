#pragma once

#include <string>
#include <vector>

#include "data/Stat.h"

namespace engine {
class GameObject;
}

namespace Data {

// One kind of unit. The template is not owned: whoever built it keeps it alive while the table is used.
struct UnitPreset {
    std::string Id;
    std::string WeaponId;
    // Carries the unit's view and an animator among its children.
    const engine::GameObject* Template = nullptr;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::vector<Stat> Stats;
};

} // namespace Data
