#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Utils {

// Short amount texts with letter suffixes: 1234 -> "1.23k", 2500000000 -> "2.5b".
class CurrencyExtensions {
public:
    // "", "k", "m", "b", "t", then "aa" to "zz" without the letter k.
    static constexpr std::size_t POSTFIXES_COUNT = 630;

    // The amount cut (towards zero) to its three leading digits, scaled to its thousands group and
    // followed by the group's suffix. The decimal separator is always ".".
    static std::string FormatCurrency(uint64_t num);

    // Built on first use.
    static const std::array<std::string, POSTFIXES_COUNT>& Postfixes();
};

} // namespace Utils
