/*
 * Copies stats between entities and rolls damage on top of StatsService, keeping no state of its
 * own. A copy bakes the source's modifiers into the target's base value, so later changes to the
 * source don't reach the target.
 */
#include "core/stats/StatsUtils.h"

#include "core/stats/StatsService.h"
#include "engine/core/Random.h"

namespace Utils {

void StatsUtils::SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                             Data::StatType statType) {
    SetStatFrom(stats, fromEnt, toEnt, statType, statType);
}

void StatsUtils::SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                             Data::StatType fromStat, Data::StatType toStat) {
    stats.SetBaseStat(toEnt, toStat, stats.Get(fromEnt, fromStat));
}

DamageRoll StatsUtils::CalculateDamage(const Services::Core::StatsService& stats, int ent) {
    DamageRoll roll{stats.Get(ent, Data::StatType::Damage), false};
    const float criticalChance = stats.Get(ent, Data::StatType::CriticalChance);
    // Strictly greater, so a chance of 0 fails even on a draw of 0. With Damage 10, chance 0.25
    // and multiplier 2, a draw of 0.2 gives 20 and a draw of 0.3 gives 10.
    if (criticalChance > engine::Random::Range(0.0f, 1.0f)) {
        roll.Damage *= stats.Get(ent, Data::StatType::CriticalMultiplier);
        roll.Critical = true;
    }
    return roll;
}

} // namespace Utils
