#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Data {

enum class CurrencyType : int32_t {
    Soft = 0,
    Hard = 1,
    Energy = 2,
};

// Every currency in value order, which is also the order of the first-run grant and of its events.
inline constexpr std::array<CurrencyType, 3> CURRENCY_TYPES = {CurrencyType::Soft, CurrencyType::Hard,
                                                               CurrencyType::Energy};

// The name written in the save file ("Soft"); std::out_of_range for a value outside the enumeration.
std::string_view CurrencyTypeName(CurrencyType type);
// Exact, case-sensitive; `type` is left alone when the name is unknown.
bool TryParseCurrencyType(std::string_view name, CurrencyType& type);

} // namespace Data
