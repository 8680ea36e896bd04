#pragma once

#include <functional>

#include "data/StatModifier.h"
#include "data/StatType.h"

namespace Services::Core {

// The bought talents as the level applies them.
class ITalentBonuses {
public:
    using Visitor = std::function<void(Data::StatType, const Data::StatModifier&)>;

    virtual ~ITalentBonuses() = default;
    // Calls `visit` once for every talent bought at least once, in the talent table's order, with the
    // modifier its level adds to its stat.
    virtual void ForEachBonus(const Visitor& visit) const = 0;

protected:
    ITalentBonuses() = default;
    ITalentBonuses(const ITalentBonuses&) = default;
    ITalentBonuses& operator=(const ITalentBonuses&) = default;
};

} // namespace Services::Core
