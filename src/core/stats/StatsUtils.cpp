/*
 * Builds on StatsService to hand stats from one entity to another and to roll damage.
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
    // The target gets a snapshot: base 10 with Plus 5 is written as base 15, and later changes on
    // the source do not follow.
    stats.SetBaseStat(toEnt, toStat, stats.Get(fromEnt, fromStat));
}

float StatsUtils::CalculateDamage(const Services::Core::StatsService& stats, int ent) {
    float damage = stats.Get(ent, Data::StatType::Damage);
    const float criticalChance = stats.Get(ent, Data::StatType::CriticalChance);
    // The comparison is strict, so a chance of 0 never crits, yet the random number is still
    // drawn.
    if (criticalChance > engine::Random::Range(0.0f, 1.0f)) {
        damage *= stats.Get(ent, Data::StatType::CriticalMultiplier);
    }
    return damage;
}

} // namespace Utils
