#include "meta/TalentsModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Models {

void TalentsModel::SetUpgradeCost(uint64_t cost) {
    _upgradeCost = cost;
    UpgradeCostChanged.Invoke();
}

int64_t TalentsModel::TotalUpgradesCount() const {
    int64_t total = 0;
    for (const auto& entry : _talentUpgrades) {
        total += entry.Value.Level;
    }
    return total;
}

void TalentsModel::IncreaseTalentLevel(Data::StatType stat) {
    Upgrade* upgrade = _talentUpgrades.Find(stat);
    if (upgrade == nullptr) {
        throw std::out_of_range("stat has no talent: " + std::to_string(static_cast<int32_t>(stat)));
    }
    if (upgrade->Level < std::numeric_limits<int32_t>::max()) {
        ++upgrade->Level;
    }
    TalentChanged.Invoke(stat);
}

void TalentsModel::ForEachBonus(const Visitor& visit) const {
    for (const auto& [stat, upgrade] : _talentUpgrades) {
        if (upgrade.Level >= 1) {
            visit(stat, upgrade.Modifier());
        }
    }
}

void TalentsModel::DeserializeLevels(const Map& upgrades) {
    for (const auto& entry : upgrades) {
        if (Upgrade* upgrade = _talentUpgrades.Find(entry.Key)) {
            upgrade->Level = std::max(entry.Value.Level, 0);
        }
    }
}

} // namespace Models
