#pragma once

#include <string_view>

#include "data/StatTable.h"

namespace Data {

// The enumerator's name, as configuration and save files write it. Throws std::out_of_range naming
// "type" for a value outside the enumeration.
const char* ToString(StatType type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseStatType(std::string_view name, StatType& type);

} // namespace Data
