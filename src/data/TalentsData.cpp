#include "data/TalentsData.h"

#include "engine/core/Log.h"

namespace Data {

void TalentsData::CheckProbabilities() const {
    // Wide enough that no table of 32-bit weights overflows it.
    int64_t sum = 0;
    for (const Item& item : _talents) {
        sum += item.Probability;
    }
    if (sum == TOTAL_PROBABILITY) {
        engine::Log::Info("[TalentsData] Everything is ok");
    } else {
        engine::Log::Error("[TalentsData] Sum of probabilities not is 1000");
    }
}

} // namespace Data
