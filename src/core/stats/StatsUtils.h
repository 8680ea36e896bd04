#pragma once

#include "data/StatType.h"

namespace Services::Core {
class StatsService;
}

namespace Utils {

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
};

} // namespace Utils
