#include "core/stats/StatsUtils.h"

#include "core/stats/StatsService.h"

namespace Utils {

void StatsUtils::SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                             Data::StatType statType) {
    SetStatFrom(stats, fromEnt, toEnt, statType, statType);
}

void StatsUtils::SetStatFrom(Services::Core::StatsService& stats, int fromEnt, int toEnt,
                             Data::StatType fromStat, Data::StatType toStat) {
    stats.SetBaseStat(toEnt, toStat, stats.Get(fromEnt, fromStat));
}

} // namespace Utils
