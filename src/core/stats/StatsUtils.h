#pragma once

#include "data/StatType.h"

namespace Services::Core {
class StatsService;
}

namespace Utils {

// A damage roll and whether it was a critical hit.
struct DamageRoll {
    float Damage = 0.0f;
    bool Critical = false;
};

class StatsUtils {
public:
    StatsUtils() = delete;

    // toEnt's base value of statType becomes fromEnt's effective value of it, e.g. for a projectile
    // inheriting its owner's stats.
    static void SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                            Data::StatType statType);
    // Reads fromStat on fromEnt, writes the base value of toStat on toEnt.
    static void SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                            Data::StatType fromStat, Data::StatType toStat);
    // ent's damage roll: its Damage, times its CriticalMultiplier when its CriticalChance is above a
    // uniform draw in [0, 1]. The draw comes before the hit's spread draw, which golden runs rely on.
    static DamageRoll CalculateDamage(const Services::Core::StatsService& stats, int ent);
};

} // namespace Utils
